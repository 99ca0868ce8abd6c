#pragma once
// Typing into a grid's cell as a user does, for the window tests.
#include <QString>

class QTableView;

namespace vantor::test {

// Enter in a cell of a grid, after typing `text` into its editor (none: Enter alone). The grid's window is
// activated first when it is not active.
void typeCell(QTableView* grid, int row, int column, const QString& text = {});

} // namespace vantor::test
