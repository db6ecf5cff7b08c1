/*
 * Runs the dialog page on which a flue section's resistances are entered: four fitting rows, a
 * silencer, a transition and, without an entry row, a damper. Controls are created first, then
 * OnInitDialog attaches them to the CZeta model, fills the lists and loads the values. List
 * choices come back as WM_COMMAND to WindowProc, which calls a handler that saves the controls,
 * changes the model and loads it again through ExchangeValues. While m_bInit is set, the silencer
 * maker, transition and damper handlers skip that save and reload, so stored values survive the
 * setup.
 */
#include "pages/CDlgZeta.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "components/CRohr.h"
#include "model/CZeta.h"
#include "model/ModelTables.h"
#include "pages/PageLayout.h"
#include "pages/PageSupport.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "uilib/CMicroScroll.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CComboItemList.h"
#include "values/CDatenbank.h"
#include "values/CZetaZubTable.h"
#include "values/NumericFunctions.h"

namespace orvui {

namespace {

// The row controls use blocks of four consecutive IDs, base plus row. Row 2, for example, has
// count 1143, name 1147, angle 1151 and ζ 1155. WindowProc turns a name ID back into its row by
// subtraction, so the blocks must stay gapless and must not overlap.
enum : int {
    kZetaGroupRows = 1264,
    kFirstCount = 1141, // + row
    kFirstSpin = 1171,
    kZetaFirstName = 1145,
    kFirstAngle = 1149,
    kFirstZeta = 1153,
    kGroupSilencer = 1263,
    kSilencerMaker = 1215,
    kSilencerType = 1106,
    kSilencerPressure = 1108,
    kSilencerZeta = 1109,
    kSilencerUnit = 1140,
    kZetaGroupTransition = 1133,
    kZetaTransition = 1157,
    kTransitionAngle = 1104,
    kTransitionZeta = 1105,
    kTransitionAngleLabel = 1780,
    kGroupDamper = 1136,
    kDamper = 1216,
    kDamperType = 1217,
    kDamperLabel = 1391,
    kDamperOpen = 1218,
    kDamperClosed = 1220,
    kZetaPicture = 1641,
};
constexpr UINT kZetaHelpContext = 174;
// List positions 0 to 4 are these fixed kinds and are stored as a plain number. From position 5 on
// the entries are makers from the database table, whose position can shift, so their name is
// stored as well.
constexpr int kFixedDampers = 5; // "nicht vorhanden" .. "Rückströmsicherung"

// The entries of a core list into a window list (item data kept).
void FillFrom(CMyComboBox *list, const CComboItemList &items) {
    // The selection is set last, because the entry it points to must already be in the list. The
    // item data matters later: OnSilencerType and OnDamperType hand it to the table as the key of
    // the chosen type.
    list->ResetContent();
    for (int i = 0; i < items.GetCount(); ++i)
        list->addItem(ToQString(items.GetLBText(i)), static_cast<qlonglong>(items.GetItemData(i)));
    list->SetCurSel(items.GetCurSel());
}

// An ID that finds no control is passed over, so callers can run through a list of IDs without
// checking each one.
void ShowIf(QWidget *page, int id, bool shown) {
    if (QWidget *w = GetDlgItem(page, id))
        w->setVisible(shown);
}

// The width follows the font: with an average character of 7 pixels, 6 characters give 6 * 7 + 12
// = 54 pixels. The parent owns the edit, so callers may drop the returned pointer and find the
// edit by its ID again.
CParsedEdit *MakeEdit(QWidget *parent, int id, int chars) {
    auto *edit = new CParsedEdit(parent);
    SetDlgCtrlID(edit, id);
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * chars + 12);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The settings the component gave the page through its model page.
CDlgZeta::Settings SettingsOf(::CDlgZeta &data) {
    // A preset kind other than 0 wins. Otherwise the kind is found by comparing the page title
    // with the string table texts of the known kinds; an empty or unknown title leaves the default
    // of Settings. The loop does not stop at a hit, so if two IDs had the same text the later one
    // would count. The section is only pointed to, not owned.
    CDlgZeta::Settings s;
    s.mask = data.m_nMaske;
    if (data.m_nVorgabe != 0)
        s.kind = static_cast<unsigned>(data.m_nVorgabe);
    else
        for (unsigned id : {233u, 10611u, 175u, 179u, 176u, 180u})
            if (!data.m_strTitel.IsEmpty() && data.m_strTitel == LoadStringId(id))
                s.kind = id;
    s.chimney = data.m_nFlag2 != 0;
    s.damper = data.m_nFlag1 != 0;
    s.entryRow = data.m_bEintritt != 0;
    s.section = data.m_pRohr;
    return s;
}

// The activated signal comes from a choice by the user and not from setting the index in code.
// Filling a list therefore starts no handler, and OnInitDialog has to call the handlers it needs
// itself. The message carries the control ID in the low word and the notification in the high
// word, as WindowProc takes it apart.
void SelChange(QWidget *page, QComboBox *list) {
    QObject::connect(list, &QComboBox::activated, page, [page, list](int) {
        SendMessage(page, WM_COMMAND,
                    static_cast<WPARAM>(GetDlgCtrlID(list) | (static_cast<int>(CBN_SELCHANGE) << 16)), 0);
    });
}

// A transition between a wide and a narrow pipe, drawn in 32 x 18.
QPixmap TransitionPicture(int bitmap) {
    // The wide pipe lies between y 2 and 16, the narrow one between y 6 and 12, so both share the
    // axis at y 9. The sharp-edged form steps at x 15, the conical one narrows from x 10 to x 20.
    // A number without a case of its own, such as 409, gets the crossed-out straight pipe.
    QPixmap pm(32, 18);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    switch (bitmap) {
    case 453: // sharp-edged
        p.drawPolyline(QPolygonF({QPointF(1, 2), QPointF(15, 2), QPointF(15, 6), QPointF(31, 6)}));
        p.drawPolyline(QPolygonF({QPointF(1, 16), QPointF(15, 16), QPointF(15, 12), QPointF(31, 12)}));
        break;
    case 424: // conical
        p.drawPolyline(QPolygonF({QPointF(1, 2), QPointF(10, 2), QPointF(20, 6), QPointF(31, 6)}));
        p.drawPolyline(QPolygonF({QPointF(1, 16), QPointF(10, 16), QPointF(20, 12), QPointF(31, 12)}));
        break;
    case 425: // entered by hand
    case 464:
        p.drawPolyline(QPolygonF({QPointF(1, 2), QPointF(15, 2), QPointF(15, 6), QPointF(31, 6)}));
        p.drawPolyline(QPolygonF({QPointF(1, 16), QPointF(15, 16), QPointF(15, 12), QPointF(31, 12)}));
        p.setPen(QColor(0, 0, 192));
        p.drawText(QRectF(17, 5, 14, 8), Qt::AlignCenter, QString::fromUtf8("ζ"));
        break;
    default: // not taken into account
        p.drawLine(QPointF(1, 5), QPointF(31, 5));
        p.drawLine(QPointF(1, 13), QPointF(31, 13));
        p.setPen(QPen(QColor(192, 0, 0), 1.5));
        p.drawLine(QPointF(10, 2), QPointF(22, 16));
        p.drawLine(QPointF(22, 2), QPointF(10, 16));
        break;
    }
    return pm;
}

} // namespace

// The numbers 453, 424, 464 and 409 are the ones behind the @ in the transition list's texts. A
// new transition entry with another number needs its picture registered here too.
void RegisterTransitionPictures() {
    for (int b : {453, 424, 425, 464, 409})
        RegisterEntryPicture(QStringLiteral("bitmap%1").arg(b), TransitionPicture(b));
}

// An explicit template ID goes before the choice between entry and normal template. The model page
// must already carry its CZeta, because it is dereferenced here and serves both as owner and as
// data. Only this constructor lays out the controls itself, from row 0 of its own grid.
CDlgZeta::CDlgZeta(Data &data)
    : CDlgZeta(data.GetTemplateId() ? data.GetTemplateId()
                                    : (data.m_bEintritt ? kTemplateEntry : kTemplateId),
               data.m_pZeta, *data.m_pZeta, SettingsOf(data)) {
    auto *page = new QGridLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    BuildFittingControls(page, 0);
}

// Creates no controls: whoever uses this constructor must call BuildFittingControls before
// OnInitDialog, which reaches the row controls without checking them. The CZeta is kept as a
// pointer and edited in place, so it has to outlive the page.
CDlgZeta::CDlgZeta(UINT templateId, CVRQBase *owner, CZeta &zeta, const Settings &settings)
    : COrvDialog(templateId, nullptr, owner, 0), m_pZeta(&zeta), m_Settings(settings) {
    m_nHelpContext = kZetaHelpContext;
    RegisterTransitionPictures();
}

CDlgZeta::~CDlgZeta() = default;

// On these two kinds the silencer and transition controls exist but are hidden, never filled and
// never attached. Code that reads or writes them has to ask here first.
bool CDlgZeta::IsReduced() const {
    return m_Settings.kind == 233 || m_Settings.kind == 10611;
}

// Hands out the model's own entry, not a copy, even though the method is const. Whatever is set
// through it is changed in the CZeta at once.
CZetaEintrag &CDlgZeta::Row(int row) const {
    return m_pZeta->Eintrag(row);
}

// Creates the controls for all four rows in either layout, so the row arrays are completely filled
// and the loops elsewhere can run from 0 to 3. With an entry row, row 0 sits in a group of its own
// and rows 1 to 3 follow in the common group.
void CDlgZeta::BuildFittingControls(QGridLayout *page, int firstRow) {
    const bool entry = m_Settings.entryRow;
    // the rows: count with its spin control, name, angle, ζ
    auto addRow = [this](QWidget *parent, QGridLayout *grid, int gridRow, int row) {
        auto *count = MakeEdit(parent, kFirstCount + row, 3);
        auto *spin = new CMicroScroll(parent);
        SetDlgCtrlID(spin, kFirstSpin + row);
        auto *name = new CCustComboBox(parent);
        SetDlgCtrlID(name, kZetaFirstName + row);
        name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 34);
        // Name, angle and ζ start disabled; UpdateRowState enables them once the row has a count
        // other than 0.
        name->setEnabled(false);
        auto *angle = MakeEdit(parent, kFirstAngle + row, 6);
        angle->setEnabled(false);
        auto *zeta = MakeEdit(parent, kFirstZeta + row, 6);
        zeta->setEnabled(false);
        auto *countBox = new QHBoxLayout;
        countBox->setSpacing(0);
        countBox->addWidget(count);
        countBox->addWidget(spin);
        grid->addLayout(countBox, gridRow, 0);
        grid->addWidget(name, gridRow, 1);
        grid->addWidget(angle, gridRow, 2);
        grid->addWidget(zeta, gridRow, 3);
        m_pCounts[row] = count;
        m_pSpins[row] = spin;
        m_pNames[row] = name;
        m_pAngles[row] = angle;
        m_pZetas[row] = zeta;
        SelChange(this, name);
    };
    auto heads = [](QWidget *parent, QGridLayout *grid) {
        grid->addWidget(MakeStatic(parent, 0, Qt8("Anzahl")), 0, 0);
        grid->addWidget(MakeStatic(parent, 0, Qt8("Bezeichnung")), 0, 1);
        grid->addWidget(MakeStatic(parent, 0, Qt8("Winkel")), 0, 2);
        grid->addWidget(MakeStatic(parent, 0, Qt8("Zeta-Wert")), 0, 3);
        grid->setColumnStretch(1, 1);
    };
    // The next free row of the page. Silencer and transition stand side by side, so only the
    // second one moves it on; damper and picture share a row in the same way. Starting at 0 with
    // an entry row: entry 0, resistances 1, silencer and transition 2, picture 3, stretch 4.
    int at = firstRow;
    if (entry) {
        QGridLayout *grid = nullptr;
        // The entry group takes the ID of the damper group, which is possible because the two are
        // never built together. OnInitDialog relies on this: it finds the entry group by this ID
        // to change its title, and hides the damper controls only on pages without an entry row.
        QGroupBox *box = MakeGroup(this, kGroupDamper, "Eintritt", &grid);
        heads(box, grid);
        addRow(box, grid, 1, 0);
        page->addWidget(box, at++, 0, 1, 2);
    }
    QGridLayout *grid = nullptr;
    QGroupBox *rows = MakeGroup(this, kZetaGroupRows, "Wi&derstände", &grid);
    heads(rows, grid);
    // Grid row 0 holds the headings. With an entry row the loop starts at row 1, which goes to
    // grid row 1; without one, row 0 is moved down by one to grid row 1.
    for (int row = entry ? 1 : 0; row < 4; ++row)
        addRow(rows, grid, row + (entry ? 0 : 1), row);
    page->addWidget(rows, at++, 0, 1, 2);

    // silencer
    QGridLayout *sg = nullptr;
    QGroupBox *silencer = MakeGroup(this, kGroupSilencer, "&Schalldämpfer ", &sg);
    // The lists are kept as members because handlers use them often. The two value edits below are
    // looked up by their IDs instead.
    m_pSilencerMaker = new CMyComboBox(silencer);
    SetDlgCtrlID(m_pSilencerMaker, kSilencerMaker);
    m_pSilencerMaker->setMinimumWidth(m_pSilencerMaker->fontMetrics().averageCharWidth() * 18);
    m_pSilencerType = new CMyComboBox(silencer);
    SetDlgCtrlID(m_pSilencerType, kSilencerType);
    m_pSilencerType->setMinimumWidth(m_pSilencerType->fontMetrics().averageCharWidth() * 18);
    sg->addWidget(MakeStatic(silencer, 0, Qt8("Hersteller")), 0, 0);
    sg->addWidget(m_pSilencerMaker, 0, 1, 1, 3);
    sg->addWidget(MakeStatic(silencer, 0, Qt8("Typ")), 1, 0);
    sg->addWidget(m_pSilencerType, 1, 1, 1, 3);
    sg->addWidget(MakeStatic(silencer, 0, Qt8("Druckverlust / Zeta")), 2, 0);
    auto *valueBox = new QHBoxLayout;
    valueBox->addWidget(MakeEdit(silencer, kSilencerPressure, 7));
    valueBox->addWidget(MakeEdit(silencer, kSilencerZeta, 7));
    valueBox->addWidget(MakeStatic(silencer, kSilencerUnit, Qt8("Pa")));
    valueBox->addStretch();
    sg->addLayout(valueBox, 2, 1, 1, 3);
    sg->setColumnStretch(1, 1);
    page->addWidget(silencer, at, 0);
    SelChange(this, m_pSilencerMaker);
    SelChange(this, m_pSilencerType);

    // transition at the section's entry
    QGridLayout *tg = nullptr;
    QGroupBox *transition = MakeGroup(this, kZetaGroupTransition, "Über&gang am Abschnittseintritt", &tg);
    m_pTransition = new CCustComboBox(transition);
    SetDlgCtrlID(m_pTransition, kZetaTransition);
    tg->addWidget(m_pTransition, 0, 0, 1, 3);
    tg->addWidget(MakeStatic(transition, kTransitionAngleLabel, Qt8("Winkel")), 1, 0);
    tg->addWidget(MakeEdit(transition, kTransitionAngle, 6), 1, 1);
    tg->addWidget(MakeEdit(transition, kTransitionZeta, 6), 1, 2);
    tg->setColumnStretch(3, 1);
    page->addWidget(transition, at++, 1);
    SelChange(this, m_pTransition);

    // flue-gas damper (not with the entry row)
    if (!entry) {
        QGridLayout *dg = nullptr;
        QGroupBox *damper = MakeGroup(this, kGroupDamper, "Abgasklap&pe", &dg);
        m_pDamper = new CMyComboBox(damper);
        SetDlgCtrlID(m_pDamper, kDamper);
        m_pDamper->setMinimumWidth(m_pDamper->fontMetrics().averageCharWidth() * 26);
        m_pDamperType = new CMyComboBox(damper);
        SetDlgCtrlID(m_pDamperType, kDamperType);
        dg->addWidget(m_pDamper, 0, 0, 1, 3);
        dg->addWidget(m_pDamperType, 1, 0, 1, 3);
        dg->addWidget(MakeStatic(damper, kDamperLabel, Qt8("Zeta-Wert, auf/zu")), 2, 0);
        dg->addWidget(MakeEdit(damper, kDamperOpen, 7), 2, 1);
        dg->addWidget(MakeEdit(damper, kDamperClosed, 7), 2, 2);
        dg->setColumnStretch(0, 1);
        page->addWidget(damper, at, 0);
        SelChange(this, m_pDamper);
        SelChange(this, m_pDamperType);
    }
    // A page that already has a control with this ID keeps it, and no second frame is made.
    if (!GetDlgItem(this, kZetaPicture)) {
        QWidget *picture = MakePictureFrame(this, kZetaPicture, QSize(96, 72));
        picture->hide();
        page->addWidget(picture, at, 1, Qt::AlignTop);
    }
    ++at;
    page->setRowStretch(at, 1);
}

// Order matters here. m_bInit is set before the lists are filled, so that the handlers called on
// the way arrange the controls without saving half-filled ones into the model. Presets must be
// loaded before the stored names are compared with them, and values are loaded into the controls
// only at the very end.
bool CDlgZeta::OnInitDialog() {
    CZeta &z = Zeta();
    const bool reduced = IsReduced();
    // 1. the duct and the exhaust-air opening have no silencer and no transition
    if (reduced) {
        // the rows stay: only their frame goes
        if (auto *rows = dynamic_cast<QGroupBox *>(GetDlgItem(this, kZetaGroupRows))) {
            rows->setTitle(QString());
            rows->setFlat(true);
        }
        for (int id : {kGroupSilencer, kZetaGroupTransition, kSilencerType, kSilencerPressure, kSilencerUnit,
                       kSilencerZeta, kSilencerMaker, kZetaTransition, kTransitionAngle, kTransitionZeta})
            ShowIf(this, id, false);
    }

    // 2. the rows
    m_bInit = true;
    const bool result = COrvDialog::OnInitDialog();
    for (int row = 0; row < 4; ++row) {
        CZetaEintrag &e = Row(row);
        m_pCounts[row]->AttachToItem(&e.m_Anzahl, this);
        m_pAngles[row]->AttachToItem(&e.m_Winkel, this);
        m_pZetas[row]->AttachToItem(&e.m_Zeta, this);
        AddValue(&e.m_Anzahl);
        AddValue(&e.m_Text);
        AddValue(&e.m_Winkel);
        AddValue(&e.m_Zeta);
        auto *spin = static_cast<CMicroScroll *>(m_pSpins[row]);
        // The spin control works on the count edit beside it, and its range comes from the limits
        // of the model value, so both accept the same counts.
        SendMessage(spin, WM_SPIN_SETBUDDY, reinterpret_cast<WPARAM>(m_pCounts[row]), 0);
        SendMessage(spin, WM_SPIN_SETRANGE, static_cast<WPARAM>(static_cast<int>(e.m_Anzahl.GetMin())),
                    static_cast<LPARAM>(static_cast<int>(e.m_Anzahl.GetMax())));
    }

    // 3. the presets; a stored own name (not among them) stays an own name
    LoadPresets();
    // Decides for each row whether the name is shown as a list choice or as a free text. An empty
    // name counts as known, so a fresh row starts with the list. A stored "Eigenbau" that is the
    // first field of no preset, in a row that is neither an entry fitting nor flagged, starts as
    // an own name with a ζ that can be typed.
    for (int row = 0; row < 4; ++row) {
        CZetaEintrag &e = Row(row);
        const CString name = e.m_Text.GetValue();
        bool known = name.IsEmpty();
        const std::vector<CString> &presets = row == 0 && m_Settings.entryRow ? m_EntryPresets : m_RowPresets;
        for (const CString &p : presets)
            if (!known && Fields(p)[0] == name)
                known = true;
        // the entry fitting the section put in is named by the section
        m_bListed[row] = known || IsEntryFitting(row) || e.m_nFlag != 0;
        // F6 on the name switches to an own name
        e.m_Text.SetActionBits(static_cast<unsigned short>(e.m_Text.GetActionBits() | WA_EINGABE));
        m_pNames[row]->AttachToItem(&e.m_Text, this, 2, m_bListed[row], 225, WA_HILFE | WA_EINGABE, true);
    }

    // 4. silencer
    if (!reduced) {
        m_pSilencerType->AttachToItem(&z.m_SchallText, this, 2, true, 0, WA_HILFE, true);
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kSilencerPressure)))
            e->AttachToItem(&z.m_SchallDruck, this);
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kSilencerZeta)))
            e->AttachToItem(&z.m_SchallZeta, this);
        AddValue(&z.m_SchallText);
        // F6 switches between the silencer's pressure loss and its ζ
        for (CWDouble *v : {&z.m_SchallDruck, &z.m_SchallZeta})
            v->SetActionBits(static_cast<unsigned short>(v->GetActionBits() | WA_EINGABE));
        // The table can be absent or closed. The list then holds just the free entry at position
        // 0, the position OnSilencerMaker treats as free entry in any case, so the page stays
        // usable without the database.
        if (CZetaZubTable *t = theDatenbank.ZETAZUB.get(); t && t->IsOpen()) {
            CComboItemList items;
            t->FillHerstellerCombo(items, z.m_SchallText2.GetValue(), 1);
            FillFrom(m_pSilencerMaker, items);
        } else {
            m_pSilencerMaker->addItem(Qt8("freie Eingabe"), 0);
            m_pSilencerMaker->SetCurSel(0);
        }
        // Called by hand because setting the selection in code sends no message. It sets the type
        // field to list or free text and enables the value edits to match the maker.
        OnSilencerMaker();

        // 5. transition
        for (const char *t : {"Übergang scharfkantig;@453", "Übergang konisch;@424", "Manuelle Eingabe;@464",
                              "Nicht berücksichtigen;@409"})
            m_pTransition->AddString(t);
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kTransitionAngle)))
            e->AttachToItem(&z.m_GKWinkel, this);
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kTransitionZeta)))
            e->AttachToItem(&z.m_GKZeta, this);
        // The stored mode is the list position: 0 sharp-edged, 1 conical, 2 entered by hand, 3 not
        // taken into account. OnTransition tests for 1 and 2, so reordering the texts above would
        // change the meaning of stored data.
        m_pTransition->SetCurSel(z.m_GKModus.GetValue());
        OnTransition();
    }

    // 6. damper
    if (m_pDamper) {
        m_pDamperType->AttachToItem(&z.m_KlappeText2, this, 2, true, 0, WA_HILFE, true);
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kDamperOpen)))
            e->AttachToItem(&z.m_KlappeAuf, this);
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kDamperClosed)))
            e->AttachToItem(&z.m_KlappeZu, this);
        AddValue(&z.m_KlappeText2);
        CComboItemList items;
        if (CZetaZubTable *t = theDatenbank.ZETAZUB.get(); t && t->IsOpen())
            t->FillHerstellerCombo(items, z.m_KlappeText1.GetValue(), 2);
        // With fewer than five entries the table has not supplied the fixed kinds, so the list is
        // built again from scratch. Their order must match the numbers OnDamper tests.
        if (items.GetCount() < kFixedDampers) {
            items.ResetContent();
            for (const char *t :
                 {"nicht vorhanden", "vorhanden, Typ unbekannt", "nach DIN3388-2 (mechanisch)",
                  "nach DIN3388-4 (thermisch)", "Rückströmsicherung"})
                items.AddString(t);
        }
        FillFrom(m_pDamper, items);
        // Below 5 the stored number is the list position itself. From 5 on the maker is searched
        // by name: a stored 7 whose maker now stands at position 6 selects 6. A name that is not
        // found, or a number outside the list, selects position 0.
        const int kind = z.m_KlappeVorhanden.GetValue();
        int sel = kind < kFixedDampers ? kind : m_pDamper->findText(ToQString(z.m_KlappeText1.GetValue()));
        m_pDamper->SetCurSel(sel >= 0 && sel < m_pDamper->count() ? sel : 0);
    }
    // 7. the damper group only with the damper flag
    if (m_Settings.damper && m_pDamper)
        OnDamper();
    else if (!m_Settings.entryRow)
        for (int id : {kGroupDamper, kDamper, kDamperType, kDamperOpen, kDamperClosed, kDamperLabel})
            ShowIf(this, id, false);
    ShowAngleEdits();

    // 8. the rows with a count
    for (int row = 0; row < 4; ++row)
        if (Row(row).m_Anzahl.GetValue() != 0) {
            m_bLockName[row] = m_bLockAngle[row] = m_bLockZeta[row] = false;
        }
    // 9. the entry of a connecting piece is a merging of flows
    if (!m_Settings.chimney && m_Settings.entryRow)
        if (QWidget *w = GetDlgItem(this, kGroupDamper))
            if (auto *box = dynamic_cast<QGroupBox *>(w))
                box->setTitle(ToQString(LoadStringId(282)));
    // 10.
    if (!reduced)
        ShowSilencerMode();
    // From here on the handlers save the controls before they act. The load that follows also runs
    // UpdateAllRows, which gives each row its final enabled state from its count.
    m_bInit = false;
    ExchangeValues(false);
    return result;
}

// Tells whether row 0 holds the fitting that belongs to the section's own entry. ZT_ABZWEIG counts
// on every page with an entry row, the other listed types only for a chimney: type 3 gives true
// with the chimney setting and false without it.
bool CDlgZeta::IsEntryFitting(int row) const {
    if (row != 0 || !m_Settings.entryRow)
        return false;
    const short t = Row(0).m_nTyp;
    return t == ZT_ABZWEIG || (m_Settings.chimney && (t == 1 || t == 3 || t == 5 || t == 6 || t == 23));
}

// Reads the presets and adds them to the name lists. A list position is later used as an index
// into m_RowPresets or m_EntryPresets, so list and vector must stay in step. Only the vectors are
// emptied here; the lists must be empty when this is called, or the presets would stand in them
// twice.
void CDlgZeta::LoadPresets() {
    m_RowPresets.clear();
    m_EntryPresets.clear();
    std::vector<ZetaPreset> presets;
    ModelTables().ReadZetaPresets(presets);
    for (const ZetaPreset &p : presets) {
        CString bez = p.bez;
        bez.Trim();
        // Brings both spellings of the values to one form: the name "Bogen" with ";2;5" or with
        // "2;5" becomes "Bogen;2;5". Field 0 is then the name, field 1 the flags and field 2 the
        // type. Flags 6 with mask 2, for example, pass the row test and also have the entry bit 4.
        const CString text = p.werte.Left(1) == ";" ? bez + p.werte : bez + ";" + p.werte;
        const std::vector<CString> f = Fields(text);
        const int flags = FieldInt(f, 1);
        if (flags & m_Settings.mask)
            m_RowPresets.push_back(text);
        // an entry preset is one also when it shares a bit with the rows' mask (the shipped
        // junction is made for the entry and for the rows): the entry row offers it too
        if (m_Settings.entryRow && (flags & 4) && (FieldInt(f, 2) == ZT_ABZWEIG || m_Settings.chimney)) {
            // A preset the list refuses with -2 is not stored either. Otherwise the later
            // positions in the list would point to the wrong preset.
            if (m_pNames[0]->AddString(text) == -2) {
                AfxMessageBox(89u, MB_OK | MB_ICONEXCLAMATION);
                continue;
            }
            m_EntryPresets.push_back(text);
        }
    }
    // Once a row has refused a preset, it and the rows after it get no more. Each list is then an
    // unbroken beginning of m_RowPresets, so its positions still fit although the vector goes on.
    bool full[4] = {};
    for (const CString &text : m_RowPresets)
        for (int row = m_Settings.entryRow ? 1 : 0; row < 4; ++row) {
            if (full[row])
                continue;
            if (m_pNames[row]->AddString(text) == -2) {
                // the preset is left out of the remaining rows
                AfxMessageBox(89u, MB_OK | MB_ICONEXCLAMATION);
                for (int r = row; r < 4; ++r)
                    full[r] = true;
            }
        }
}

// The combo boxes for transition and damper are saved by hand, before the base class exchanges the
// registered values. A list without a selection leaves the stored number alone. After loading, the
// row states are set again, because they depend on the counts in the model.
bool CDlgZeta::ExchangeValues(bool save) {
    CZeta &z = Zeta();
    if (save) {
        if (!IsReduced() && m_pTransition->currentIndex() >= 0)
            z.m_GKModus.SetValue(static_cast<short>(m_pTransition->currentIndex()));
        if (m_pDamper && m_pDamper->currentIndex() >= 0) {
            const int kind = m_pDamper->currentIndex();
            z.m_KlappeVorhanden.SetValue(static_cast<short>(kind));
            // For a maker the number alone is not enough to find it again, so its name is saved
            // along with it; OnInitDialog searches for that name.
            if (kind >= kFixedDampers)
                z.m_KlappeText1.SetValue(FromQString(m_pDamper->currentText()));
        }
    }
    const bool ok = COrvDialog::ExchangeValues(save);
    if (!save)
        UpdateAllRows();
    return ok;
}

void CDlgZeta::UpdateAllRows() {
    for (int row = 0; row < 4; ++row)
        UpdateRowState(row);
}

// Derives the state of a row's controls from the model. A count of 0 locks everything but the
// count and its spin control. With a count, the entry fitting is tested first, then a fitting put
// in by the program, then the ordinary row; the first two return early because the section or the
// program sets their count and ζ.
void CDlgZeta::UpdateRowState(int row) {
    CZetaEintrag &e = Row(row);
    CCustComboBox *name = m_pNames[row];
    CParsedEdit *angle = m_pAngles[row];
    CParsedEdit *zeta = m_pZetas[row];
    // For an own name the companion edit stands in place of the list, so that is the window to
    // enable, disable or take the focus from.
    QWidget *nameWindow = name->IsListShown() || !name->GetCompanionEdit() ? static_cast<QWidget *>(name)
                                                                           : name->GetCompanionEdit();
    if (e.m_Anzahl.GetValue() != 0) {
        m_bLockName[row] = m_bLockAngle[row] = m_bLockZeta[row] = false;
        const bool listed = m_bListed[row];
        if (IsEntryFitting(row)) {
            // the section's own entry: the count and ζ are the section's
            m_pCounts[row]->setEnabled(false);
            m_pSpins[row]->setEnabled(false);
            nameWindow->setEnabled(true);
            angle->setVisible(e.m_nBerechnet != 0);
            angle->setEnabled(e.m_nBerechnet != 0);
            zeta->setEnabled(false);
            return;
        }
        if (e.m_nFlag != 0) {
            // put in by the program: only its angle can change
            m_pCounts[row]->setEnabled(false);
            m_pSpins[row]->setEnabled(false);
            nameWindow->setEnabled(false);
            zeta->setEnabled(false);
            angle->setEnabled(true);
            angle->setVisible(e.m_nBerechnet != 0);
            return;
        }
        m_pCounts[row]->setEnabled(true);
        m_pSpins[row]->setEnabled(true);
        nameWindow->setEnabled(true);
        angle->setVisible(listed && e.m_nBerechnet != 0);
        angle->setEnabled(true);
        zeta->setEnabled(true);
        // With a fitting from the list, ζ comes from the preset and can be read but not typed.
        // With an own name it is the user's value.
        zeta->SetReadOnlyState(listed);
    } else {
        m_pCounts[row]->setEnabled(true);
        m_pSpins[row]->setEnabled(true);
        m_bLockName[row] = m_bLockAngle[row] = m_bLockZeta[row] = true;
        // the focus leaves a field that is about to be disabled
        for (QWidget *w : {nameWindow, static_cast<QWidget *>(angle), static_cast<QWidget *>(zeta)}) {
            if (w->hasFocus())
                m_pCounts[row]->setFocus();
            w->setEnabled(false);
        }
    }
}

void CDlgZeta::ShowAngleEdits() {
    for (int row = 0; row < 4; ++row)
        m_pAngles[row]->setVisible(Row(row).m_nBerechnet != 0);
}

// Takes over the fitting chosen in a row: the controls are saved, the old values cleared, the
// preset parsed into the entry, ζ calculated where the fitting asks for it, and the result loaded
// back. Saving has to come first, since a later save would write the old control contents over the
// cleared values.
void CDlgZeta::OnFittingSelected(int row) {
    CCustComboBox *list = m_pNames[row];
    const int sel = list->currentIndex();
    if (sel < 0)
        return;
    ExchangeValues(true);
    CZetaEintrag &e = Row(row);
    e.m_Winkel.SetValue(0.0);
    e.m_Zeta.SetValue(0.0);
    e.m_Zeta.SetState(WS_PROGRAMM);
    e.m_dZetaStueck = 0.0;
    e.m_dWinkelMax = 0.0;
    // Must be the same choice of vector as in LoadPresets, where the entry row gets a list of its
    // own.
    const std::vector<CString> &presets = row == 0 && m_Settings.entryRow ? m_EntryPresets : m_RowPresets;
    if (sel >= static_cast<int>(presets.size()))
        return;
    const CString &text = presets[static_cast<size_t>(sel)];
    // a chimney system's own bends may turn further than the preset says
    double maxAngle = m_Settings.section ? m_Settings.section->GetMaxWinkel() : -1.0;
    // The section's limit is passed on only when the mask has bit 2; otherwise, or without a
    // section, -1 goes to ParseEntry in its place.
    if (!(m_Settings.mask & 2))
        maxAngle = -1.0;
    // the count the user gave, also when a single-piece fitting passed over meanwhile set it to 1
    const short given = m_nCountBeforeSingle[row] > 0 ? m_nCountBeforeSingle[row] : e.m_Anzahl.GetValue();
    e.m_Anzahl.SetValue(given);
    Zeta().ParseEntry(text, row, maxAngle);
    if (e.m_nBerechnet != 0)
        Zeta().CalcEntryZeta(row);
    m_nCountBeforeSingle[row] = e.m_Anzahl.GetValue() != given ? given : 0;
    e.m_Zeta.SetState(WS_PROGRAMM);
    ShowAngleEdits();
    ExchangeValues(false);
    // The base class is called directly, so the branch for this message in this class, which deals
    // with counts edited by the user, is not run. The 0 names no particular value.
    COrvDialog::WindowProc(WM_VRQ_VALUEEDITED, 0, 0);
}

// Switches a row between list choice and own name, and back on the next call. Values of the old
// mode make no sense in the new one, so angle and ζ go to 0 both ways, but only the way back to
// the list empties the name. The state of ζ records who supplies it: WS_PROGRAMM for the list,
// WS_EINGABE for an own name.
void CDlgZeta::ResetRow(int row) {
    CZetaEintrag &e = Row(row);
    m_bListed[row] = !m_bListed[row];
    ExchangeValues(true);
    CParsedEdit *zeta = m_pZetas[row];
    if (m_bListed[row]) {
        m_pNames[row]->ShowAsList(false);
        zeta->setEnabled(true);
        zeta->SetReadOnlyState(true);
        m_pAngles[row]->hide();
        m_bLockAngle[row] = m_bLockZeta[row] = true;
        m_pNames[row]->SetCurSel(-1);
        e.m_Winkel.SetValue(0.0);
        e.m_Zeta.SetValue(0.0);
        e.m_Zeta.SetState(WS_PROGRAMM);
        e.m_Text.SetValue(CString());
        e.m_dZetaStueck = 0.0;
        e.m_dWinkelMax = 0.0;
    } else {
        m_pNames[row]->ShowAsEdit(false);
        zeta->setEnabled(true);
        zeta->SetReadOnlyState(false);
        m_pAngles[row]->hide();
        m_bLockAngle[row] = true;
        m_bLockZeta[row] = false;
        e.m_Winkel.SetValue(0.0);
        e.m_Zeta.SetValue(0.0);
        e.m_Zeta.SetState(WS_EINGABE);
        e.m_dZetaStueck = -10.0;
        e.m_dWinkelMax = 10.0;
    }
    // The row no longer has a calculated type, so its angle edit stays hidden. The load that
    // follows runs UpdateRowState, which locks the fields again if the count is 0.
    e.m_nBerechnet = 0;
    e.m_nTyp = 0;
    ExchangeValues(false);
}

// ---------------------------------------------------------------- silencer

void CDlgZeta::OnSilencerMaker() {
    // Position 0 is free entry: the type becomes a text field and both value edits are enabled.
    // With a maker the type is chosen from that maker's list and the edits are disabled, because
    // the values come from the table.
    if (m_pSilencerMaker->currentIndex() < 0)
        return;
    CZeta &z = Zeta();
    if (!m_bInit)
        ExchangeValues(true);
    const bool free = m_pSilencerMaker->currentIndex() == 0;
    // Free entry names no maker: a section that never named one keeps its empty text (the
    // export writes a silencer maker only where one is named).
    if (!free || !z.m_SchallText2.GetValue().IsEmpty())
        z.m_SchallText2.SetValue(FromQString(m_pSilencerMaker->currentText()));
    for (int id : {kSilencerPressure, kSilencerZeta})
        if (QWidget *w = GetDlgItem(this, id))
            w->setEnabled(free);
    if (free) {
        m_pSilencerType->ShowAsEdit(false);
        return;
    }
    m_pSilencerType->ShowAsList(false);
    if (CZetaZubTable *t = theDatenbank.ZETAZUB.get(); t && t->IsOpen()) {
        CComboItemList items;
        t->FillBezCombo(items, z.m_SchallText2.GetValue(), z.m_SchallText.GetValue(), 1);
        FillFrom(m_pSilencerType, items);
    } else {
        m_pSilencerType->ResetContent();
    }
    // Without a chosen type the old values would belong to no silencer of this maker, so both are
    // set to 0.
    if (m_pSilencerType->currentIndex() < 0) {
        z.m_SchallDruck.SetValue(0.0);
        z.m_SchallZeta.SetValue(0.0);
    }
    if (!m_bInit)
        ExchangeValues(false);
}

// Looks up the chosen type by its item data. If the table is closed, the defaults stand and give a
// pressure loss of 0. A type with ζ 1.5 that is not a pressure gives ζ 1.5, pressure 0 and
// m_nSchallZetaAddieren 1.
void CDlgZeta::OnSilencerType() {
    const int sel = m_pSilencerType->currentIndex();
    if (sel < 0)
        return;
    ExchangeValues(true);
    CZeta &z = Zeta();
    double pressure = 0.0, zeta = 0.0;
    int isPressure = 1;
    if (CZetaZubTable *t = theDatenbank.ZETAZUB.get(); t && t->IsOpen())
        t->GetOpenValue(static_cast<long>(m_pSilencerType->itemData(sel).toLongLong()), &pressure, &zeta,
                        &isPressure);
    // the silencer's loss counts as a pressure or as ζ, never both
    if (isPressure) {
        z.m_SchallDruck.SetValue(pressure);
        z.m_SchallZeta.SetValue(0.0);
        z.m_nSchallZetaAddieren = 0;
    } else {
        z.m_SchallZeta.SetValue(zeta);
        z.m_SchallDruck.SetValue(0.0);
        z.m_nSchallZetaAddieren = 1;
    }
    // The mode is switched before loading, so that the value now registered is the one that
    // reaches its edit.
    ShowSilencerMode();
    ExchangeValues(false);
}

// Keeps exactly one of the two values registered with the dialog, the one whose edit is shown.
// Both are removed first, so repeated calls do not register a value twice. The unit label belongs
// to the pressure and is hidden with it.
void CDlgZeta::ShowSilencerMode() {
    CZeta &z = Zeta();
    const bool pressure = z.m_nSchallZetaAddieren == 0;
    RemoveValue(&z.m_SchallDruck);
    RemoveValue(&z.m_SchallZeta);
    AddValue(pressure ? static_cast<CWerte *>(&z.m_SchallDruck) : &z.m_SchallZeta);
    ShowIf(this, kSilencerPressure, pressure);
    ShowIf(this, kSilencerUnit, pressure);
    ShowIf(this, kSilencerZeta, !pressure);
}

// ---------------------------------------------------------------- transition and damper

void CDlgZeta::OnTransition() {
    // Shows the one field the mode needs: the angle for conical (1), ζ for entry by hand (2), and
    // neither for 0 and 3. The registered values follow the visible fields. Without a selection
    // the mode falls back to 0.
    if (!m_bInit)
        ExchangeValues(true);
    CZeta &z = Zeta();
    const int kind = std::max(0, m_pTransition->currentIndex());
    z.m_GKModus.SetValue(static_cast<short>(kind));
    ShowIf(this, kTransitionAngle, kind == 1);
    ShowIf(this, kTransitionAngleLabel, kind == 1);
    ShowIf(this, kTransitionZeta, kind == 2);
    RemoveValue(&z.m_GKWinkel);
    RemoveValue(&z.m_GKZeta);
    if (kind == 1)
        AddValue(&z.m_GKWinkel);
    if (kind == 2)
        AddValue(&z.m_GKZeta);
    // Only a change by the user resets ζ. During setup the stored value and its state must stay as
    // they are. Outside entry by hand, ζ is marked as a result and starts from 0.
    if (!m_bInit) {
        if (kind == 2) {
            z.m_GKZeta.SetState(WS_EINGABE);
        } else {
            z.m_GKZeta.SetValue(0.0);
            z.m_GKZeta.SetState(WS_ERGEBNIS);
        }
        ExchangeValues(false);
    }
}

// Arranges the damper group by kind. Kind 0 shows no values, kind 1 only the open ζ, kinds 2 and
// up both. Below 5 the values can be typed; from 5 on they come from the table and the edits are
// disabled. During setup only the arrangement is made and the stored ζ values are kept.
void CDlgZeta::OnDamper() {
    if (!m_pDamper || m_pDamper->currentIndex() < 0)
        return;
    if (!m_bInit)
        ExchangeValues(true);
    CZeta &z = Zeta();
    const int kind = m_pDamper->currentIndex();
    z.m_KlappeVorhanden.SetValue(static_cast<short>(kind));
    QWidget *open = GetDlgItem(this, kDamperOpen);
    QWidget *closed = GetDlgItem(this, kDamperClosed);
    // Both edits are created together with m_pDamper, so the check at the top covers them as well.
    open->setEnabled(kind < kFixedDampers);
    closed->setEnabled(kind < kFixedDampers);
    open->setVisible(kind != 0);
    closed->setVisible(kind >= 2);
    ShowIf(this, kDamperLabel, kind != 0);
    // The type is shown in one of two windows at the same place: the list for makers, the
    // companion edit for the fixed kinds. Just one of them may be visible, and for kind 0 neither.
    m_pDamperType->setVisible(kind != 0 && (m_pDamperType->IsListShown() || kind >= kFixedDampers));
    if (CParsedEdit *edit = m_pDamperType->GetCompanionEdit())
        edit->setVisible(kind != 0 && kind < kFixedDampers);
    RemoveValue(&z.m_KlappeAuf);
    RemoveValue(&z.m_KlappeZu);
    if (kind != 0)
        AddValue(&z.m_KlappeAuf);
    if (kind >= 2)
        AddValue(&z.m_KlappeZu);
    if (kind >= kFixedDampers) {
        m_pDamperType->ShowAsList(false);
        z.m_KlappeText1.SetValue(FromQString(m_pDamper->currentText()));
        if (CZetaZubTable *t = theDatenbank.ZETAZUB.get(); t && t->IsOpen()) {
            CComboItemList items;
            t->FillBezCombo(items, z.m_KlappeText1.GetValue(), z.m_KlappeText2.GetValue(), 2);
            FillFrom(m_pDamperType, items);
        }
        m_pDamperType->show();
        if (CParsedEdit *edit = m_pDamperType->GetCompanionEdit())
            edit->hide();
        // OnDamperType saves and loads by itself, so this branch returns without a load of its
        // own. It is left out during setup because it would replace the stored ζ values by those
        // from the table.
        if (!m_bInit)
            OnDamperType();
        return;
    }
    if (kind != 0) {
        m_pDamperType->ShowAsEdit(false);
        if (CParsedEdit *edit = m_pDamperType->GetCompanionEdit()) {
            m_pDamperType->hide();
            edit->show();
        }
    }
    if (m_bInit)
        return;
    // The proposals match the fields shown: kind 1 has only an open value, kinds 2 and 3 have
    // both. Kind 4 gets fixed numbers, marked as set by the program.
    if (kind == 1) {
        z.SetProposal(&z.m_KlappeAuf);
    } else if (kind == 2 || kind == 3) {
        z.SetProposal(&z.m_KlappeAuf);
        z.SetProposal(&z.m_KlappeZu);
    } else if (kind == 4) {
        // a back-flow preventer: open it barely resists, closed it blocks the flow
        z.m_KlappeAuf.SetValue(1.2);
        z.m_KlappeZu.SetValue(1000.0);
        z.m_KlappeAuf.SetState(WS_PROGRAMM);
        z.m_KlappeZu.SetState(WS_PROGRAMM);
    }
    ExchangeValues(false);
}

// Takes both ζ values from the table by the item data of the chosen type. With no selection or a
// closed table both become 0, so values of a type chosen earlier do not remain.
void CDlgZeta::OnDamperType() {
    CZeta &z = Zeta();
    if (!m_bInit)
        ExchangeValues(true);
    z.m_KlappeAuf.SetState(WS_EINGABE);
    z.m_KlappeZu.SetState(WS_EINGABE);
    const int sel = m_pDamperType->currentIndex();
    double open = 0.0, closed = 0.0;
    if (sel >= 0)
        if (CZetaZubTable *t = theDatenbank.ZETAZUB.get(); t && t->IsOpen())
            t->GetZetaOpenClosed(static_cast<long>(m_pDamperType->itemData(sel).toLongLong()), &open,
                                 &closed);
    z.m_KlappeAuf.SetValue(open);
    z.m_KlappeZu.SetValue(closed);
    if (!m_bInit)
        ExchangeValues(false);
}

// ---------------------------------------------------------------- messages

LRESULT CDlgZeta::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (static_cast<int>(wParam >> 16) == CBN_SELCHANGE) {
            // A name ID gives its row by subtracting the base, so 1147 is row 2. IDs not known
            // here leave the switch and go to the base class; handled ones return 1.
            const int id = static_cast<int>(wParam & 0xFFFF);
            if (id >= kZetaFirstName && id < kZetaFirstName + 4)
                OnFittingSelected(id - kZetaFirstName);
            else if (id == kSilencerMaker)
                OnSilencerMaker();
            else if (id == kSilencerType)
                OnSilencerType();
            else if (id == kZetaTransition)
                OnTransition();
            else if (id == kDamper)
                OnDamper();
            else if (id == kDamperType)
                OnDamperType();
            else
                break;
            return 1;
        }
        break;
    case WM_VRQ_VALUEEDITED: {
        // The base class deals with the edit first. UpdateRowState then reads the count from the
        // model and not from the control.
        const LRESULT r = COrvDialog::WindowProc(message, wParam, lParam);
        CWerte *value = ValueOf(lParam);
        for (int row = 0; row < 4; ++row)
            if (value == &Row(row).m_Anzahl) {
                m_nCountBeforeSingle[row] = 0; // the user's own count from now on
                UpdateRowState(row);
            }
        return r;
    }
    case WM_VRQ_CHARTYPED: {
        CWerte *value = ValueOf(lParam);
        for (int row = 0; row < 4; ++row)
            if (value == &Row(row).m_Anzahl) {
                // a typed count unlocks or locks its row at once, before the field is left
                const bool modified = m_pCounts[row]->isModified();
                const QString text = m_pCounts[row]->text();
                // Text that is empty or no number gives 0, which locks the row until a count is
                // typed.
                Row(row).m_Anzahl.SetValue(static_cast<short>(text.toInt()));
                m_nCountBeforeSingle[row] = 0;
                UpdateRowState(row);
                // The modified mark from before is put back, so that this early update does not
                // hide from later code that the user has changed the field. The focus is set again
                // for the same reason: typing has to go on in the count.
                m_pCounts[row]->setModified(modified);
                m_pCounts[row]->setFocus();
                return 1;
            }
        break;
    }
    case WM_VRQ_INPUT:
        if (LRESULT r = OnInputKey(ValueOf(lParam)))
            return r;
        break;
    default:
        break;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

// Handles the input key on the values that can be switched and returns 0 for others, so that
// WindowProc passes them to the base class. On the silencer's pressure it changes to ζ and the
// other way round; on a fitting name it toggles the row through ResetRow.
LRESULT CDlgZeta::OnInputKey(CWerte *value) {
    CZeta &z = Zeta();
    if (value == &z.m_SchallDruck || value == &z.m_SchallZeta) {
        ExchangeValues(true);
        const bool toZeta = value == &z.m_SchallDruck;
        z.m_nSchallZetaAddieren = toZeta ? 1 : 0;
        ShowSilencerMode();
        ExchangeValues(false);
        // The focus comes last, because the field has to be visible before it can take it.
        if (QWidget *w = GetDlgItem(this, toZeta ? kSilencerZeta : kSilencerPressure))
            w->setFocus();
        return 1;
    }
    for (int row = 0; row < 4; ++row)
        if (value == &Row(row).m_Text) {
            ResetRow(row);
            return 1;
        }
    return 0;
}

// Runs again whenever the page is shown, but only with a section, whose presets can differ by
// then. The lists are emptied before LoadPresets, which only adds to them, and the stored names
// are selected afresh because emptying a list loses its selection.
void CDlgZeta::showEvent(QShowEvent *e) {
    COrvDialog::showEvent(e);
    if (!m_Settings.section || m_bInit || !isVisible())
        return;
    // the section's bends may have changed on its other pages: the presets again
    m_bInit = true;
    for (CCustComboBox *list : m_pNames) {
        list->ResetContent();
        list->m_Entries.clear();
    }
    LoadPresets();
    for (int row = 0; row < 4; ++row) {
        const CString name = Row(row).m_Text.GetValue();
        if (!name.IsEmpty())
            m_pNames[row]->SelectByPrefix(-1, name);
    }
    m_bInit = false;
    ExchangeValues(false);
    ShowAngleEdits();
}

// The status of the owner is set only if the values could be saved; after a failed save it stays
// as it was. A check result of 2 becomes an error, any other counts as OK.
void CDlgZeta::CommitValues() {
    if (ExchangeValues(true))
        Zeta().SetOwnerStatus(CheckValues() == 2 ? VRQ_FEHLER : VRQ_OK);
}

void CDlgZeta::CloseWithResult() {
    CommitValues();
}

// Inside a host the close request is posted, not sent, so this call returns before the host acts
// on the page. Standing alone, the dialog ends directly with the same code 2. Values are not saved
// on this way.
void CDlgZeta::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
