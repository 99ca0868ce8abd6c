#pragma once
// A list of callbacks for one event of a table (after post, after scroll ...). Several parties may listen:
// the window and the grid's model alike. add() returns an id for remove().
#include <functional>
#include <utility>
#include <vector>

namespace vantor::data {

template <class... Args> class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    int add(Fn fn) {
        items_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void remove(int id) {
        std::erase_if(items_, [id](const auto& item) { return item.first == id; });
    }
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }

    // Calls each callback in the order added. A callback may add or remove callbacks while it runs.
    void operator()(Args... args) const {
        const auto copy = items_;
        for (const auto& item : copy)
            item.second(args...);
    }

private:
    std::vector<std::pair<int, Fn>> items_;
    int lastId_ = 0;
};

} // namespace vantor::data
