#include "results/DialogBuilding.h"

#include <QVBoxLayout>

#include <QPalette>

#include "platform/qt/MessageRouter.h"

namespace orvresults {

QGroupBox *MakeGroup(QWidget *parent, int id, const char *caption, QGridLayout **grid) {
    auto *box = new QGroupBox(Qt8(caption), parent);
    SetDlgCtrlID(box, id);
    *grid = new QGridLayout(box);
    (*grid)->setColumnStretch(1, 1);
    return box;
}

void AddToggle(QGroupBox *group, QGridLayout *grid, int id, const char *key, const char *label) {
    auto *placeholder = new QPushButton(Qt8(key), group);
    SetDlgCtrlID(placeholder, id);
    placeholder->setMinimumSize(104, 30);
    auto *text = new QLabel(Qt8(label), group);
    // the label keeps black text when its group's caption is coloured
    QPalette pal = text->palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    text->setPalette(pal);
    const int row = grid->rowCount();
    grid->addWidget(placeholder, row, 0);
    grid->addWidget(text, row, 1);
}

QLabel *MakeStatic(QWidget *parent, int id, const QString &text) {
    auto *label = new QLabel(text, parent);
    if (id)
        SetDlgCtrlID(label, id);
    return label;
}

} // namespace orvresults

namespace orvresults {
bool BlueGroupCaption(const std::vector<int> &blueIds, QWidget *control, COLORREF &text, bool &hasText) {
    if (!qobject_cast<QGroupBox *>(control))
        return false;
    for (int id : blueIds)
        if (id == GetDlgCtrlID(control)) {
            text = RGB(0, 0, 255);
            hasText = true;
            return true;
        }
    return false;
}
void BuildMeasuresGroup(QWidget *page, const ToggleDef *toggles, int count) {
    auto *layout = new QVBoxLayout(page);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(page, 0, "Maßnahmen", &grid);
    for (int i = 0; i < count; ++i)
        AddToggle(group, grid, toggles[i].id, toggles[i].key, toggles[i].label);
    layout->addWidget(group);
    layout->addStretch();
}

void KeepClearOfPrompt(QWidget *page, const QWidget *prompt) {
    if (!prompt)
        return;
    QMargins m = page->contentsMargins();
    m.setBottom(m.bottom() + prompt->height());
    page->setContentsMargins(m);
}

} // namespace orvresults
