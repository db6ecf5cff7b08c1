#include "pages/PageLayout.h"

#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"

namespace orvui {

QGroupBox *MakeGroup(QWidget *parent, int id, const char *caption, QGridLayout **grid) {
    auto *box = new QGroupBox(Qt8(caption), parent);
    if (id)
        SetDlgCtrlID(box, id);
    *grid = new QGridLayout(box);
    (*grid)->setContentsMargins(8, 6, 8, 6);
    (*grid)->setVerticalSpacing(3);
    return box;
}

QLabel *MakeStatic(QWidget *parent, int id, const QString &text) {
    auto *label = new QLabel(text, parent);
    if (id)
        SetDlgCtrlID(label, id);
    return label;
}

FieldRow AddFieldRow(QGridLayout *grid, int row, int labelId, const char *label, int editId, int unitId) {
    QWidget *parent = grid->parentWidget();
    FieldRow r;
    r.label = MakeStatic(parent, labelId, Qt8(label));
    r.edit = new CParsedEdit(parent);
    SetDlgCtrlID(r.edit, editId);
    r.edit->setFixedWidth(r.edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000*")) + 12);
    r.edit->setAlignment(Qt::AlignRight);
    r.label->setBuddy(r.edit);
    grid->addWidget(r.label, row, 0);
    grid->addWidget(r.edit, row, 1);
    if (unitId >= 0) {
        r.unit = MakeStatic(parent, unitId, QString());
        r.unit->setMinimumWidth(r.unit->fontMetrics().horizontalAdvance(QStringLiteral("mbar")));
        grid->addWidget(r.unit, row, 2);
    }
    return r;
}

QWidget *MakePictureFrame(QWidget *parent, int id, QSize size) {
    auto *frame = new QWidget(parent);
    SetDlgCtrlID(frame, id);
    frame->setFixedSize(size);
    return frame;
}

namespace {

class SizedPictureFrame : public QWidget {
public:
    SizedPictureFrame(QWidget *parent, QSize size) : QWidget(parent), m_Size(size) {}
    QSize sizeHint() const override { return m_Size; }

private:
    QSize m_Size;
};

} // namespace

QWidget *MakePictureFrame(QWidget *parent, int id, QSize size, QSize minimum) {
    auto *frame = new SizedPictureFrame(parent, size);
    SetDlgCtrlID(frame, id);
    frame->setMinimumSize(minimum);
    frame->setMaximumSize(size);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return frame;
}

CMyComboBox *AddShapeRow(QWidget *group, QGridLayout *grid, int row, int labelId, int comboId) {
    QLabel *label = MakeStatic(group, labelId, Qt8("&Querschnittsform"));
    auto *combo = new CMyComboBox(group);
    SetDlgCtrlID(combo, comboId);
    for (const char *shape : {"rund", "quadratisch", "rechteckig"})
        combo->addItem(Qt8(shape));
    label->setBuddy(combo);
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1, 1, 2);
    return combo;
}

bool ShowWidthRows(QWidget *page, const WidthRowIds &ids, int shape) {
    for (int id : {ids.width1, ids.label1, ids.unit1})
        if (QWidget *w = GetDlgItem(page, id))
            w->show();
    const bool second = shape >= 2;
    for (int id : {ids.label2, ids.width2, ids.unit2})
        if (QWidget *w = GetDlgItem(page, id))
            w->setVisible(second);
    SetWindowText(GetDlgItem(page, ids.label1), LoadStringId(shape <= 0 ? 8 : (shape == 1 ? 9 : 10)));
    if (second)
        SetWindowText(GetDlgItem(page, ids.label2), LoadStringId(11));
    return second;
}

void Show(QWidget *page, int id, bool show) {
    if (QWidget *w = GetDlgItem(page, id))
        w->setVisible(show);
}

void Enable(QWidget *page, int id, bool on) {
    if (QWidget *w = GetDlgItem(page, id))
        w->setEnabled(on);
}

CParsedEdit *Edit(QWidget *page, int id) {
    return dynamic_cast<CParsedEdit *>(GetDlgItem(page, id));
}

} // namespace orvui
