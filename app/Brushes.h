#pragma once
// The shared background pictures: a form that is never shown and only holds three pictures. Windows paint
// their tool bars and tab pages with the first one (platform/ui/Brushes.h applyBackgroundBrush).
#include <QPixmap>
#include <QWidget>

namespace vantor {

class TfrmBrushes : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBrushes(QWidget* parent = nullptr);

    QPixmap Image1; // a soft blue-grey texture: tool bars and tabs
    QPixmap Image2; // a warm paper texture
    QPixmap Image3; // a pale green texture
};

inline TfrmBrushes* frmBrushes = nullptr;

} // namespace vantor
