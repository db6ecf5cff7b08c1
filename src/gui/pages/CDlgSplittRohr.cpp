/*
 * Lets the user divide one pipe at a device and edit the two parts, draws the picture of that
 * division, and asks whether two sections shall be joined again. The page holds a reference to its
 * data object: controls are built in the constructor, tied to the values in OnInitDialog, and from
 * then on values travel through ExchangeValues, true for saving and false for showing. An edited
 * value runs through WindowProc, which saves, lets the data complement the other part and shows
 * the result. Moving a fitting changes the data first and then refills both lists from it. Both
 * dialogs share the frame that paints a picture by its name.
 */
#include "pages/CDlgSplittRohr.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

// BuildControls gives these ids to the controls and later code finds them again through
// GetDlgItem. Some ids of the same set stand as bare numbers, such as 1218 and 1220 for the two
// lengths, and must agree between BuildControls and OnInitDialog.
enum : int {
    kGroupLage = 1310,
    kGroupVor = 1469,
    kGroupNach = 1470,
    kListVor = 1473,
    kButtonVor = 1474,
    kListNach = 1475,
    kButtonNach = 1476,
    kSplittPicture = 1477,
    kQuerschnitt = 1512,
    kSplittShape = 1216,
    kLabelD = 1478,
    kEditD = 1222,
    kUnitD = 1193,
    kLabelW2 = 1472,
    kEditW2 = 1223,
    kUnitW2 = 1194,
    kHeight1 = 1219,
    kHeight2 = 1221,
    kFrage = 1479,
};

// The message text shown by MoveFitting; the result code it is shown for has the same short name
// but is Data::kNoRoom.
const char *const kNoRoom = "Im anderen Abschnitt ist kein Platz für dieses Formstück frei.";

// A frame that draws the named picture stretched over itself.
class SplitPictureFrame : public QWidget {
public:
    // The name comes from a function and not as a fixed string, so each repaint asks for it again.
    // The join dialog depends on this, as it sets its picture name in OnInitDialog, after the
    // frame was made.
    SplitPictureFrame(QWidget *parent, std::function<QString()> name)
        : QWidget(parent), m_Name(std::move(name)) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        DrawSplitPicture(p, rect(), m_Name());
    }

private:
    std::function<QString()> m_Name;
};

} // namespace

// ------------------------------------------------------------------------------- picture

void DrawSplitPicture(QPainter &p, const QRect &area, const QString &name) {
    // The state saved here is restored at the end, so the caller's pen, brush, font and render
    // hints survive the drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, QColor(255, 255, 255));
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawRect(area.adjusted(0, 0, -1, -1));
    // The name alone decides the drawing. "IDB_ROHR_SPLITT_4" gives a vertical Y-piece,
    // "IDB_ROHR_SPLITT" a horizontal pipe with a flap, and "IDB_ROHR_ZU_1" a horizontal Y-piece
    // being joined.
    const bool join = name.startsWith(QStringLiteral("IDB_ROHR_ZU"));
    const bool vertical = name.endsWith(QStringLiteral("_2")) || name.endsWith(QStringLiteral("_4"));
    const bool yPiece = name.endsWith(QStringLiteral("_3")) || name.endsWith(QStringLiteral("_4")) ||
                        name == QStringLiteral("IDB_ROHR_ZU_1");
    const QRectF r = QRectF(area).adjusted(8, 8, -8, -8);
    const QPen pipe(QColor(0, 0, 0), 2);
    const QBrush before(QColor(255, 200, 120)), after(QColor(150, 200, 255));
    // The width is taken across the pipe. A 150 x 110 frame leaves 134 x 94 inside the margins, so
    // a vertical pipe is about 29.5 wide and a horizontal one about 20.7.
    const double w = vertical ? r.width() * 0.22 : r.height() * 0.22; // pipe width
    const QPointF c = r.center();
    p.setPen(pipe);
    // the section before the device (in the flow's direction: from the left or from below)
    QRectF partBefore, partAfter;
    // Both parts end half a pipe width from the centre, while the device reaches three quarters of
    // it. The device is painted later and so covers the inner ends of the parts. Since y grows
    // downwards, the part before the device lies at the bottom of a vertical pipe.
    if (vertical) {
        partBefore = QRectF(c.x() - w / 2, c.y() + w / 2, w, r.bottom() - c.y() - w / 2);
        partAfter = QRectF(c.x() - w / 2, r.top(), w, c.y() - r.top() - w / 2);
    } else {
        partBefore = QRectF(r.left(), c.y() - w / 2, c.x() - r.left() - w / 2, w);
        partAfter = QRectF(c.x() + w / 2, c.y() - w / 2, r.right() - c.x() - w / 2, w);
    }
    p.setBrush(before);
    p.drawRect(partBefore);
    // A join paints both parts in the same colour, as one pipe; a split keeps them apart by
    // colour.
    p.setBrush(join ? before : after);
    p.drawRect(partAfter);
    // the device between them
    const QRectF device(c.x() - w * 0.75, c.y() - w * 0.75, w * 1.5, w * 1.5);
    p.setBrush(QColor(255, 255, 255));
    if (yPiece) {
        // the second branch of the split leaves the pipe at an angle
        QPainterPath branch;
        // The negative y makes the branch point up and to the right in both layouts, which leaves
        // the left side of a vertical pipe and the space below a horizontal one free for the
        // labels.
        const QPointF dir = vertical ? QPointF(w * 2.0, -w * 1.4) : QPointF(w * 1.4, -w * 2.0);
        branch.moveTo(c);
        branch.lineTo(c + dir);
        // The branch is stroked twice along the same path: black first, then blue and 4 narrower,
        // which leaves an edge of 2 on each side like the pipe's own pen. With a pipe width of 20
        // the strokes are 14 and 10 wide. The ellipse has to come last to cover the start of the
        // branch.
        p.setPen(QPen(QColor(0, 0, 0), w * 0.7, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(branch);
        p.setPen(QPen(QColor(150, 200, 255), w * 0.7 - 4, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(branch);
        p.setPen(pipe);
        p.drawEllipse(device);
    } else if (name.startsWith(QStringLiteral("IDB_ROHR_SPLITT")) || join) {
        p.drawRect(device);
        // a flap (secondary-air device, heat exchanger): a slanted line through the box
        p.drawLine(device.topLeft() + QPointF(w * 0.3, w * 0.3),
                   device.bottomRight() - QPointF(w * 0.3, w * 0.3));
    }
    if (join) {
        // the arrows that bring the two sections together
        p.setPen(QPen(QColor(0, 128, 0), 2));
        const QPointF a =
            vertical ? QPointF(c.x() + w * 1.4, c.y() + w * 1.6) : QPointF(c.x() - w * 1.6, c.y() + w * 1.4);
        const QPointF b =
            vertical ? QPointF(c.x() + w * 1.4, c.y() - w * 1.6) : QPointF(c.x() + w * 1.6, c.y() + w * 1.4);
        p.drawLine(a, b);
    }
    // the labels of the parts
    p.setPen(QColor(0, 0, 0));
    QFont f = p.font();
    f.setPointSizeF(8);
    p.setFont(f);
    if (!join) {
        // beside the pipe, on the side away from a branch
        const QFontMetricsF fm(f);
        const QString t1 = QStringLiteral("l1, h1"), t2 = QStringLiteral("l2, h2");
        if (vertical) {
            p.drawText(QPointF(partBefore.left() - fm.horizontalAdvance(t1) - 4, partBefore.center().y()),
                       t1);
            p.drawText(QPointF(partAfter.left() - fm.horizontalAdvance(t2) - 4, partAfter.center().y()), t2);
        } else {
            // drawText at a point takes the baseline, so the ascent is added to keep the text
            // below the pipe instead of across its edge.
            const double y = partBefore.bottom() + fm.ascent() + 4;
            p.drawText(QPointF(partBefore.center().x() - fm.horizontalAdvance(t1) / 2, y), t1);
            p.drawText(QPointF(partAfter.center().x() - fm.horizontalAdvance(t2) / 2, y), t2);
        }
    }
    p.restore();
}

// ------------------------------------------------------------------------------- page

CDlgSplittRohr::CDlgSplittRohr(Data &data)
    : COrvDialog(data.m_bModal ? kTemplateModal : kTemplateHosted, nullptr, nullptr, 0), m_Data(data) {
    for (int id : {kGroupVor, kGroupNach, kGroupLage})
        AddBlueTextId(id);
    // m_bModal must be settled before the page is constructed: it picks the template id, the help
    // context, the group caption and the button row, and it is read again when the page closes.
    if (data.m_bModal)
        m_nHelpContext = kHelpModal;
    BuildControls();
}

CDlgSplittRohr::~CDlgSplittRohr() = default;

// Creates the controls and their connections without touching the values; the edits get their
// values in OnInitDialog.
void CDlgSplittRohr::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *frameGrid = nullptr;
    QGroupBox *frame = MakeGroup(this, kGroupLage, m_Data.m_bModal ? "" : "Lage", &frameGrid);
    page->addWidget(frame);

    // Builds one of the two halves, so a change here affects both. The list is handed back through
    // the last parameter, because the return value is the group box that goes into the row.
    auto part = [frame](int groupId, const char *caption, int lengthId, int lengthUnit, const char *lLabel,
                        int heightId, int heightUnit, const char *hLabel, int listId, int buttonId,
                        const char *arrow, QListWidget **list) {
        QGridLayout *grid = nullptr;
        QGroupBox *box = MakeGroup(frame, groupId, caption, &grid);
        // two parts side by side: narrower edits leave their labels room
        for (FieldRow r : {AddFieldRow(grid, 0, 0, lLabel, lengthId, lengthUnit),
                           AddFieldRow(grid, 1, 0, hLabel, heightId, heightUnit)})
            r.edit->setFixedWidth(r.edit->fontMetrics().horizontalAdvance(QStringLiteral("-000.00*")) + 10);
        *list = new QListWidget(box);
        // The list sorts its entries, so a row number says nothing about the entry's place in the
        // data; MoveFitting therefore reads the index out of the text. With no elision and no
        // horizontal scroll bar, that index can stay beyond the right edge.
        SetDlgCtrlID(*list, listId);
        (*list)->setSortingEnabled(true);
        (*list)->setMinimumWidth((*list)->fontMetrics().averageCharWidth() * 22);
        (*list)->setFixedHeight((*list)->fontMetrics().height() * 5 + 8);
        (*list)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        (*list)->setTextElideMode(Qt::ElideNone);
        grid->addWidget(*list, 2, 0, 1, 3);
        auto *button = new QPushButton(Qt8(arrow), box);
        SetDlgCtrlID(button, buttonId);
        // Push buttons in a dialog are auto-default in Qt; without this, Enter could move a
        // fitting.
        button->setAutoDefault(false);
        grid->addWidget(button, 3, 0, 1, 3, Qt::AlignHCenter);
        grid->setColumnStretch(0, 1);
        return box;
    };
    auto *row = new QHBoxLayout;
    row->addWidget(part(kGroupVor, "Bis Nebenluftvorrichtung", 1218, 1471, "&gestr. Länge (l1)", kHeight1,
                        1190, "wirks. &Höhe (h1)", kListVor, kButtonVor, "-->", &m_pListVor));
    row->addWidget(part(kGroupNach, "Ab Nebenluftvorrichtung", 1220, 1191, "gestr. &Länge (l2)", kHeight2,
                        1192, "wirks. &Höhe (h2)", kListNach, kButtonNach, "<--", &m_pListNach));
    frameGrid->addLayout(row, 0, 0);

    // the picture of the device between its sections, beside the cross-section of a Y-piece
    auto *bottom = new QHBoxLayout;
    auto *picture = new SplitPictureFrame(frame, [this] { return PictureName(); });
    SetDlgCtrlID(picture, kSplittPicture);
    picture->setFixedSize(150, 110);
    bottom->addWidget(picture, 0, Qt::AlignTop);
    auto *cross = new QGridLayout;
    QLabel *crossLabel = MakeStatic(frame, kQuerschnitt, Qt8("&Querschnitt"));
    cross->addWidget(crossLabel, 0, 0);
    // The order of the entries is the shape code stored in m_QForm: 0 round, 1 square, 2
    // rectangular, 3 oval. RegisterShapeValues and OnShapeChanged test these numbers, so entries
    // must not be reordered on their own.
    m_pShape = new CMyComboBox(frame);
    SetDlgCtrlID(m_pShape, kSplittShape);
    crossLabel->setBuddy(m_pShape);
    for (const char *s : {"rund", "quadratisch", "rechteckig", "oval"})
        m_pShape->addItem(Qt8(s));
    cross->addWidget(m_pShape, 0, 1);
    AddFieldRow(cross, 1, kLabelD, "&Durchmesser", kEditD, kUnitD);
    AddFieldRow(cross, 2, kLabelW2, "lichte Weite &2", kEditW2, kUnitW2);
    cross->setRowStretch(3, 1);
    bottom->addLayout(cross);
    bottom->addStretch();
    frameGrid->addLayout(bottom, 1, 0);
    page->addStretch();

    // Only the modal form has buttons of its own. The id 2 of the cancel button is also the result
    // with which reject ends the dialog.
    if (m_Data.m_bModal) {
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(MakeButton(1, Qt8("&Weiter")));
        buttons->addWidget(MakeButton(2, Qt8("Abbruch")));
        buttons->addWidget(MakeButton(ID_HELP_BUTTON, Qt8("Hilfe")));
        page->addLayout(buttons);
        setWindowTitle(Qt8("Lage Nebenluftvorrichtung"));
    }

    // The buttons were made inside the lambda and are fetched back by id. The static_cast relies
    // on these two ids belonging to push buttons.
    connect(static_cast<QPushButton *>(GetDlgItem(this, kButtonVor)), &QPushButton::clicked, this,
            [this] { MoveFitting(true); });
    connect(static_cast<QPushButton *>(GetDlgItem(this, kButtonNach)), &QPushButton::clicked, this,
            [this] { MoveFitting(false); });
    connect(m_pListVor, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { MoveFitting(true); });
    connect(m_pListNach, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { MoveFitting(false); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // showing the shape in UpdateData does not start OnShapeChanged again.
    connect(m_pShape, &QComboBox::activated, this, [this](int) { OnShapeChanged(); });
}

// The kind and the chimney flag are combined into the name: a Y-piece in a chimney gives "_4",
// outside it "_3"; the other kinds give "_2" in a chimney and no suffix outside it.
QString CDlgSplittRohr::PictureName() const {
    if (m_Data.m_nModus == Data::kHosenstueck)
        return m_Data.m_bSchorn ? QStringLiteral("IDB_ROHR_SPLITT_4") : QStringLiteral("IDB_ROHR_SPLITT_3");
    return m_Data.m_bSchorn ? QStringLiteral("IDB_ROHR_SPLITT_2") : QStringLiteral("IDB_ROHR_SPLITT");
}

bool CDlgSplittRohr::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    // the lists in the dialog's font, without bold
    QFont listFont = font();
    listFont.setBold(false);
    m_pListVor->setFont(listFont);
    m_pListNach->setFont(listFont);
    // Pairs each edit with its value. The edit kEditD starts with the diameter, and
    // RegisterShapeValues attaches it to side 1 when the shape is not round.
    const struct {
        int id;
        CWerte *value;
    } bound[] = {{1218, &m_Data.m_l1},     {kHeight1, &m_Data.m_h1}, {1220, &m_Data.m_l2},
                 {kHeight2, &m_Data.m_h2}, {kEditD, &m_Data.m_Dh},   {kEditW2, &m_Data.m_Weite2}};
    for (const auto &b : bound)
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, b.id)))
            edit->AttachToItem(b.value, this);
    for (CWerte *v : {static_cast<CWerte *>(&m_Data.m_l1), static_cast<CWerte *>(&m_Data.m_h1),
                      static_cast<CWerte *>(&m_Data.m_l2), static_cast<CWerte *>(&m_Data.m_h2),
                      static_cast<CWerte *>(&m_Data.m_Dh), static_cast<CWerte *>(&m_Data.m_Weite2)})
        AddValue(v);
    m_Data.SetLimits();
    FillLists();
    const int kind = m_Data.m_nModus;
    // The captions built by BuildControls name the secondary-air device and stay for that kind;
    // the other two kinds replace them here.
    if (kind == Data::kHosenstueck) {
        SetWindowText(GetDlgItem(this, kGroupVor), LoadStringId(10363));
        SetWindowText(GetDlgItem(this, kGroupNach), LoadStringId(10364));
    } else if (kind == Data::kWTauscher) {
        SetWindowText(GetDlgItem(this, kGroupVor), CString("Bis Wärmetauscher"));
        SetWindowText(GetDlgItem(this, kGroupNach), CString("Ab Wärmetauscher"));
    }
    // UpdateData(false) sets the box from m_nShape and not from the data, so the member has to be
    // loaded before the values are shown.
    m_nShape = m_Data.m_QForm.GetValue();
    ExchangeValues(false);
    // This shows the first width's edit and label whatever the kind is, so the hiding of the
    // cross-section below has to come after it.
    OnShapeChanged();
    // the cross-section is asked only for a Y-piece
    if (kind != Data::kHosenstueck)
        for (int id : {kSplittShape, kEditD, kQuerschnitt, kLabelD, kUnitD, kLabelW2, kEditW2, kUnitW2})
            Show(this, id, false);
    if (kind == Data::kHosenstueck)
        setWindowTitle(ToQString(LoadStringId(10373)));
    else if (kind == Data::kWTauscher)
        setWindowTitle(Qt8("Lage Wärmetauscher"));
    return result;
}

// Carries the shape between the box and the data by way of m_nShape. If nothing is selected, the
// index is -1 and the last known shape is written instead.
bool CDlgSplittRohr::UpdateData(bool save) {
    if (save) {
        if (m_pShape->currentIndex() >= 0)
            m_nShape = m_pShape->currentIndex();
        m_Data.m_QForm.SetValue(static_cast<short>(m_nShape));
    } else {
        m_pShape->setCurrentIndex(m_nShape);
    }
    return true;
}

void CDlgSplittRohr::RegisterShapeValues() {
    // diameter and side 1 share one edit: the shape decides which of them it edits
    auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kEditD));
    // All three are taken out first, so that no value stays registered from the previous shape or
    // gets registered twice. Afterwards shape 0 has the diameter, shape 1 has side 1, and shapes 2
    // and 3 have both sides.
    RemoveValue(&m_Data.m_Dh);
    RemoveValue(&m_Data.m_Weite1);
    RemoveValue(&m_Data.m_Weite2);
    CWerte *first = m_nShape == 0 ? static_cast<CWerte *>(&m_Data.m_Dh) : &m_Data.m_Weite1;
    AddValue(first);
    if (m_nShape >= 2)
        AddValue(&m_Data.m_Weite2);
    if (edit)
        edit->AttachToItem(first, this);
}

// The order matters: the first exchange saves while the shared edit still belongs to the previous
// shape's value. If the registration changed first, a typed diameter would end up in side 1. The
// shape is read after that exchange, as m_nShape takes the new choice when the controls are saved.
void CDlgSplittRohr::OnShapeChanged() {
    ExchangeValues(true);
    Show(this, kEditD, true);
    Show(this, kLabelD, true);
    const bool two = m_nShape >= 2;
    for (int id : {kLabelW2, kEditW2, kUnitW2})
        Show(this, id, two);
    SetWindowText(GetDlgItem(this, kLabelD), LoadStringId(m_nShape == 0 ? 8 : m_nShape == 1 ? 9 : 10));
    if (two)
        SetWindowText(GetDlgItem(this, kLabelW2), LoadStringId(11));
    RegisterShapeValues();
    ExchangeValues(false);
}

// Rebuilds both lists from the data. Clearing them loses the selection, which MoveFitting sets
// again for the list it took from.
void CDlgSplittRohr::FillLists() {
    for (bool before : {true, false}) {
        QListWidget *list = List(before);
        list->clear();
        for (const Data::Line &line : m_Data.ListLines(before))
            list->addItem(ToQString(line.text));
    }
}

// Brings the page in line with data changed elsewhere: lists and limits first, then the values,
// and last whether the heights may be edited.
void CDlgSplittRohr::RefreshPage() {
    FillLists();
    m_Data.SetLimits();
    ExchangeValues(false);
    const bool heights = m_Data.HeightsEditable();
    for (int id : {kHeight1, kHeight2})
        if (QWidget *w = GetDlgItem(this, id))
            w->setEnabled(heights);
    update();
}

// Takes the current entry of one list, lets the data move a piece of it and shows the outcome.
// Without a selected entry, or without a readable index in its text, nothing happens.
void CDlgSplittRohr::MoveFitting(bool fromBefore) {
    QListWidget *source = List(fromBefore);
    const int row = source->currentRow();
    // A list can have a current row that is not selected, so both are tested.
    if (row < 0 || !source->currentItem() || !source->currentItem()->isSelected())
        return;
    // the entry's index stands after the tabs, out of sight
    const QString text = source->currentItem()->text();
    // For "Bogen", two tabs and "3", the first tab is at 5; the rest from there, trimmed, is "3"
    // and gives entry 3.
    const int tab = text.indexOf('\t');
    if (tab < 0)
        return;
    bool ok = false;
    const int entry = text.mid(tab).trimmed().toInt(&ok);
    if (!ok)
        return;
    // Without room the method leaves before the lists are refilled, so the selection stays as it
    // was.
    if (m_Data.MoveFitting(fromBefore, entry) == Data::kNoRoom) {
        AfxMessageBox(CString(kNoRoom), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    FillLists();
    // Keeping the row lets repeated clicks go on from the same place. If the last of three entries
    // (row 2) has gone, the count is 2 and the selection goes to row 0; an empty list gets none.
    const int count = source->count();
    if (count > 0)
        source->setCurrentRow(row < count ? row : 0);
}

// After an edit, the fields are saved so that Complement works on current numbers; lParam tells it
// which value was edited. The second exchange shows what it changed, and the result 1 reports that
// it did its part.
LRESULT CDlgSplittRohr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_VALUEEDITED) {
        ExchangeValues(true);
        const bool done = m_Data.Complement(ValueOf(lParam));
        ExchangeValues(false);
        return done ? 1 : 0;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

void CDlgSplittRohr::CommitValues() {
    // When the exchange reports failure, the data are not committed and the fields are not
    // overwritten.
    if (!ExchangeValues(true))
        return;
    m_Data.Commit();
    ExchangeValues(false);
}

// A hosted page leaves the closing to its host and passes the result in wParam; a modal dialog, or
// a page without a host, ends itself.
void CDlgSplittRohr::CloseWithResult() {
    ExchangeValues(true);
    if (m_pHost && !m_Data.m_bModal)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult), 0);
    else
        done(m_nResult);
}

// Cancelling saves no fields. The host gets the fixed result 2 and the page's address, so the page
// must still exist when the posted message is handled.
void CDlgSplittRohr::reject() {
    if (m_pHost && !m_Data.m_bModal)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

// ------------------------------------------------------------------------------- join question

CDlgZusammRohr::CDlgZusammRohr(QWidget *parent) : CVRQDialog(kTemplateId, parent, nullptr, 0) {
    m_nHelpContext = kHelp;
    setWindowTitle(Qt8("Anschnitte zusammenführen"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    // The picture name is still empty here and is read when the frame paints, after OnInitDialog
    // has set it.
    auto *picture = new SplitPictureFrame(this, [this] { return m_strPicture; });
    SetDlgCtrlID(picture, kSplittPicture);
    picture->setFixedSize(110, 110);
    row->addWidget(picture, 0, Qt::AlignTop);
    QLabel *question = MakeStatic(this, kFrage, QString());
    question->setWordWrap(true);
    question->setMinimumWidth(question->fontMetrics().averageCharWidth() * 55);
    question->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    row->addWidget(question, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeButton(1, Qt8("&Ja")));
    buttons->addWidget(MakeButton(2, Qt8("&Nein")));
    buttons->addWidget(MakeButton(ID_HELP_BUTTON, Qt8("&Hilfe")));
    layout->addLayout(buttons);
}

// The caller must have set m_nModus and m_bSchorn before this runs, as picture and question are
// chosen here once.
bool CDlgZusammRohr::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    // Zero stands for no question: an unknown kind leaves the text empty. The chimney flag changes
    // the text but not the picture, so kind 1 takes 10367 with it and 10366 without, both with
    // "IDB_ROHR_ZU_1".
    unsigned text = 0;
    switch (m_nModus) {
    case 0:
        m_strPicture = QStringLiteral("IDB_ROHR_ZU");
        text = m_bSchorn ? 10369 : 10368;
        break;
    case 1:
        m_strPicture = QStringLiteral("IDB_ROHR_ZU_1");
        text = m_bSchorn ? 10367 : 10366;
        break;
    case 2:
        m_strPicture = QStringLiteral("IDB_ROHR_ZU");
        text = m_bSchorn ? 10601 : 10600;
        break;
    default:
        break;
    }
    m_strFrage = text ? LoadStringId(text) : CString();
    SetWindowText(GetDlgItem(this, kFrage), m_strFrage);
    return result;
}

bool CDlgZusammRohr::OnCommand(int) {
    return false;
}

// Pages are matched by the address of their data object, not by its contents, so two pages with
// equal values are still told apart.
CDlgSplittRohr *CDlgSplittRohr::Beside(const QWidget *page, const Data *data) {
    const QWidget *parent = page ? page->parentWidget() : nullptr;
    if (!parent || !data)
        return nullptr;
    // the pages have no meta-object of their own: findChildren<CDlgSplittRohr *> would hand
    // back every widget, so each child's type is checked here
    for (QObject *child : parent->children())
        if (auto *w = dynamic_cast<CDlgSplittRohr *>(child); w && &w->GetData() == data)
            return w;
    return nullptr;
}

// The item arrives as an untyped pointer and must really be a QTreeWidgetItem, since the cast
// cannot check it. The tree is used just to test its type.
void CDlgSplittRohr::AddLageItem(QWidget *tree, void *item, qlonglong itemId) {
    auto *parent = static_cast<QTreeWidgetItem *>(item);
    if (!dynamic_cast<QTreeWidget *>(tree) || !parent)
        return;
    // The id kept in the user role marks the entry, so a second call with the same id adds
    // nothing.
    for (int c = 0; c < parent->childCount(); ++c)
        if (parent->child(c)->data(0, Qt::UserRole).toLongLong() == itemId)
            return;
    auto *sub = new QTreeWidgetItem(parent, QStringList(QString::fromUtf8("Lage")));
    sub->setData(0, Qt::UserRole, itemId);
    sub->setData(0, Qt::UserRole + 1, 1);
}

} // namespace orvui
