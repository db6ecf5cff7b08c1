#include "results/CDlgOberFlTemp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
#include "model/CCalcExeption.h"
#include "model/CRechnen.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "results/CDlgDiagOberFlTemp.h"
#include "settings/COrvalinApp.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/FontSubstitutes.h"
#include "uilib/VrqMessages.h"
#include "values/CDatenbank.h"
#include "values/CMaterialTable.h"
#include "values/ProgramGlobals.h"

namespace {

constexpr int kComboId = 1083;     // rows' combo boxes 1083-1087
constexpr int kLabelId = 1243;     // rows' λ / (1/D) labels 1243-1247
constexpr int kValueId = 1093;     // rows' λ or 1/D edits 1093-1097
constexpr int kThicknessId = 1088; // rows' thickness edits 1088-1092
constexpr int kResultId = 1218;
constexpr int kPictureId = 1477;

// The text before the first tab, without surrounding blanks.
CString CutAtTab(const CString &text) {
    CString t = text;
    const int tab = t.Find('\t');
    if (tab >= 0)
        t = t.Left(tab);
    t.TrimLeft();
    t.TrimRight();
    return t;
}

// The situation the check stands for: flue gas, the section's wall (1), the insulation (2,
// 3), the building wall (4, 5) and the room, with the surface (4) the check is about.
class CSituationPicture : public QWidget {
public:
    explicit CSituationPicture(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        CDC dc(&painter);
        const int w = width(), h = height();
        dc.FillSolidRect(CRect(0, 0, w, h), RGB(255, 255, 255));
        struct Band {
            double from, to;
            COLORREF colour;
            const char *text;
        } bands[] = {{0.00, 0.22, RGB(255, 220, 180), "Abgas"},
                     {0.22, 0.32, RGB(160, 160, 160), "1"},
                     {0.32, 0.54, RGB(255, 255, 160), "2/3"},
                     {0.54, 0.78, RGB(220, 120, 90), "4/5"},
                     {0.78, 1.00, RGB(230, 240, 255), "Raum"}};
        CFont font = CFont::PointFont(80, "Arial", &dc);
        CFont oldFont = dc.SelectObject(font);
        const int oldBk = dc.SetBkMode(TRANSPARENT);
        for (const Band &b : bands) {
            const CRect r(static_cast<int>(b.from * w), 0, static_cast<int>(b.to * w), h);
            dc.FillSolidRect(r, b.colour);
            CRect t(r.left, h / 2 - 10, r.right, h / 2 + 10);
            dc.DrawText(b.text, t, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        }
        // the surface the check is about
        CPen old = dc.SelectObject(CPen{PS_SOLID, 3, RGB(255, 0, 0)});
        const int x = static_cast<int>(0.54 * w);
        dc.MoveTo(x, 0);
        dc.LineTo(x, h);
        dc.SelectObject(old);
        CRect t(x - 30, 4, x + 30, 24);
        dc.DrawText("(4)", t, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
        dc.SetBkMode(oldBk);
        dc.SelectObject(oldFont);
    }
};

QLabel *Caption(QWidget *parent, int id, const char *text, int x, int y, int w) {
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    SetDlgCtrlID(l, id);
    l->setGeometry(x, y, w, 18);
    return l;
}

QFrame *Box(QWidget *parent, int x, int y, int w, int h) {
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(x, y, w, h);
    f->lower();
    return f;
}

} // namespace

CDlgOberFlTemp::ReportRunner &CDlgOberFlTemp::ReportHook() {
    static ReportRunner hook;
    return hook;
}

CDlgOberFlTemp::FormEditor &CDlgOberFlTemp::FormHook() {
    static FormEditor hook;
    return hook;
}

CDlgOberFlTemp::RemarkEditor &CDlgOberFlTemp::RemarkHook() {
    static RemarkEditor hook = [](QWidget *dialog, CString &text) {
        bool ok = false;
        const QString edited = QInputDialog::getMultiLineText(dialog, QString::fromUtf8("Bemerkung"),
                                                              QString(), ToQString(text), &ok);
        if (ok)
            text = FromQString(edited);
        return ok;
    };
    return hook;
}

CDlgOberFlTemp::CDlgOberFlTemp(COrvalinDoc *doc, QWidget *host)
    : orvui::COrvDialog(453, nullptr, nullptr, 1), m_pDoc(doc) {
    // the check's wall owns the values; it exists only once the base is built
    m_pOwner = &m_OberflTemp.m_Wdw;
    m_pHost = host;
    m_nHelpContext = 215;
    BuildControls();
}

CDlgOberFlTemp::~CDlgOberFlTemp() = default;

CDlgOberFlTemp *CDlgOberFlTemp::Open(COrvalinDoc &doc, QWidget *host) {
    auto *dlg = new CDlgOberFlTemp(&doc, host);
    dlg->m_OberflTemp.CopyFrom(doc.OberflTemp());
    dlg->Create(453, host, "", &doc);
    return dlg;
}

void CDlgOberFlTemp::BuildControls() {
    // The controls stand on a sheet of their own size in a scroll area: where the project view
    // is smaller than the page (a screen of 1024 x 768, the result pane beside it), the page
    // takes the view's size and what does not fit is scrolled to, by the scroll bars or by the
    // keys moving into it.
    // (nor is it shrunk on a small screen: it scrolls there too)
    m_bNoScaling = 1;
    m_pScroll = new QScrollArea(this);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    // the keys go from field to field: the area itself is no stop of Tab nor the page's
    // first field
    m_pScroll->setFocusPolicy(Qt::NoFocus);
    auto *sheet = new QWidget;
    sheet->setFixedSize(960, 540);
    connect(qApp, &QApplication::focusChanged, this, [this, sheet](QWidget *, QWidget *now) {
        if (now && sheet->isAncestorOf(now))
            m_pScroll->ensureWidgetVisible(now, 8, 8);
    });

    // group "Lage": the picture of the situation
    Caption(this, 1310, "Lage", 10, 4, 120);
    Box(this, 8, 22, 284, 150);
    auto *picture = new CSituationPicture(this);
    SetDlgCtrlID(picture, kPictureId);
    picture->setGeometry(14, 28, 272, 138);

    // the layers: row 1 the section ("Abgasanlage"), 2-3 insulation, 4-5 wall
    Caption(this, 1311, "Schichtenaufbau", 10, 180, 200);
    Box(this, 8, 198, 470, 300);
    auto *head = new QLabel(QString::fromUtf8("Material"), this);
    head->setGeometry(20, 202, 200, 16);
    head = new QLabel(QString::fromUtf8("Wert"), this);
    head->setGeometry(296, 202, 70, 16);
    head = new QLabel(QString::fromUtf8("Dicke [m]"), this);
    head->setGeometry(386, 202, 80, 16);
    const struct {
        int id;
        const char *text;
        int y;
    } groups[] = {{1312, "Abgasanlage", 220}, {1454, "Dämmschicht", 282}, {1456, "Wand", 372}};
    for (const auto &g : groups)
        Caption(this, g.id, g.text, 20, g.y, 200);
    const int rowY[kRows] = {240, 302, 336, 392, 426};
    for (int i = 0; i < kRows; ++i) {
        Row &r = m_Rows[i];
        r.combo = new CMyComboBox(this);
        SetDlgCtrlID(r.combo, kComboId + i);
        r.combo->setGeometry(20, rowY[i], 220, 26);
        r.label = new QLabel(this);
        SetDlgCtrlID(r.label, kLabelId + i);
        r.label->setGeometry(246, rowY[i] + 4, 46, 18);
        r.value = new CParsedEdit(this);
        SetDlgCtrlID(r.value, kValueId + i);
        r.value->setGeometry(296, rowY[i], 80, 26);
        r.thickness = new CParsedEdit(this);
        SetDlgCtrlID(r.thickness, kThicknessId + i);
        r.thickness->setGeometry(386, rowY[i], 80, 26);
    }
    // the legend of the two kinds of value
    const struct {
        int id;
        const char *text;
        int x, y, w;
    } legend[] = {{1648, "(1/D):", 20, 476, 50},
                  {1253, "Wärmedurchlasswiderstand [m²K/W]", 72, 476, 300},
                  {1650, "l:", 20, 458, 50},
                  {1649, "Wärmeleitzahl [W/(mK)]", 72, 458, 300}};
    for (const auto &l : legend) {
        auto *label = new QLabel(this);
        SetDlgCtrlID(label, l.id);
        label->setGeometry(l.x, l.y, l.w, 18);
        const bool symbol = l.id == 1648 || l.id == 1650;
        SetWindowText(label, symbol ? SymbolFontText(l.text) : CString(l.text));
    }

    // the result and the report
    Caption(this, 1458, "Oberflächentenperatur", 300, 4, 178);
    Box(this, 298, 22, 180, 70);
    m_pResult = new QLineEdit(this);
    SetDlgCtrlID(m_pResult, kResultId);
    m_pResult->setReadOnly(true);
    m_pResult->setGeometry(306, 30, 120, 26);
    auto *unit = new QLabel(QString::fromUtf8("°C"), this);
    unit->setGeometry(432, 34, 40, 18);
    MakeButton(1631, QString::fromUtf8("&Ermitteln"))->setGeometry(306, 60, 164, 26);
    Caption(this, 1313, "Protokoll", 300, 100, 178);
    // (wide enough for "Bemerkung" whole)
    Box(this, 298, 118, 186, 74);
    MakeButton(1632, QString::fromUtf8("&Drucken"))->setGeometry(302, 124, 92, 26);
    MakeButton(1634, QString::fromUtf8("&Vorschau"))->setGeometry(396, 124, 84, 26);
    MakeButton(1633, QString::fromUtf8("&Bemerkung"))->setGeometry(302, 158, 92, 26);
    MakeButton(1635, QString::fromUtf8("&Formular"))->setGeometry(396, 158, 84, 26);

    // the diagram page's tab control
    orvui::CVRQCtrlTab *tab = MakeSubPageTab();
    tab->setGeometry(488, 8, 464, 490);

    MakeButton(1, QString::fromUtf8("Über&nahme"))->setGeometry(488, 504, 120, 28);
    MakeButton(2, QString::fromUtf8("Abbruch"))->setGeometry(616, 504, 120, 28);
    MakeButton(ID_HELP_BUTTON, QString::fromUtf8("Hilfe"))->setGeometry(832, 504, 120, 28);

    for (int id : {1310, 1311, 1312, 1454, 1456, 1458, 1313})
        AddBlueTextId(id);

    // everything made above goes onto the sheet
    const QObjectList made = children(); // a copy: reparenting takes them out of the list
    for (QObject *child : made)
        if (auto *w = qobject_cast<QWidget *>(child); w && w != m_pScroll)
            w->setParent(sheet);
    m_pScroll->setWidget(sheet);
    resize(960, 560);
}

void CDlgOberFlTemp::PositionDialog() {
    QWidget *host = parentWidget();
    if (!host || isWindow() || !m_pScroll || !m_pScroll->widget()) {
        orvui::COrvDialog::PositionDialog();
        return;
    }
    const QMargins m = contentsMargins();
    const QSize sheet = m_pScroll->widget()->size();
    const QSize natural(sheet.width() + m.left() + m.right(), sheet.height() + m.top() + m.bottom());
    resize(natural.boundedTo(host->size()));
    move(std::max(0, (host->width() - width()) / 2), std::max(0, (host->height() - height()) / 2));
}

void CDlgOberFlTemp::resizeEvent(QResizeEvent *e) {
    orvui::COrvDialog::resizeEvent(e);
    if (m_pScroll)
        m_pScroll->setGeometry(contentsRect());
}

bool CDlgOberFlTemp::eventFilter(QObject *watched, QEvent *e) {
    // the page follows its host's size
    if (watched == parentWidget() && e->type() == QEvent::Resize && !isWindow())
        PositionDialog();
    return orvui::COrvDialog::eventFilter(watched, e);
}

bool CDlgOberFlTemp::OnInitDialog() {
    const bool result = orvui::COrvDialog::OnInitDialog();
    // the prompt line takes the foot of the page: the sheet scrolls above it
    m_pScroll->setGeometry(contentsRect());
    if (QWidget *host = parentWidget(); host && !isWindow()) {
        host->installEventFilter(this);
        PositionDialog();
    }

    // the lambda and its labels are written in the symbol font's letters
    QFont symbol = font();
    symbol.setFamily(ToQString(SubstituteFontFace("Symbol")));
    for (int id : {1243, 1244, 1245, 1246, 1247, 1648, 1650})
        if (QWidget *w = GetDlgItem(this, id))
            w->setFont(symbol);

    CWdw &wdw = m_OberflTemp.m_Wdw;
    for (int i = 0; i < kRows; ++i) {
        SCHICHT &L = wdw.m_Schicht[i];
        Row &r = m_Rows[i];
        if (i == 0) {
            // the section is chosen from the list only
            L.m_Name.SetActionBits(static_cast<unsigned short>(L.m_Name.GetActionBits() & ~WA_EINGABE));
            r.combo->AttachToItem(&L.m_Name, this, 0, true, 0, 0, true);
        } else {
            r.combo->AttachToItem(&L.m_Name, this, 2, true, 226, WA_HILFE | WA_EINGABE, true);
            // F6 on the value switches between λ and 1/D
            L.m_Wlz.SetActionBits(static_cast<unsigned short>(L.m_Wlz.GetActionBits() | WA_EINGABE));
            L.m_Wdw.SetActionBits(static_cast<unsigned short>(L.m_Wdw.GetActionBits() | WA_EINGABE));
        }
        r.thickness->AttachToItem(&L.m_Dicke, this);
        AddValue(&L.m_Name);
        AddValue(&L.m_Dicke);
        connect(r.combo, &QComboBox::activated, this, [this, i](int) {
            if (i == 0)
                OnSectionChanged();
            else
                OnLayerMaterialChanged(i);
        });
    }

    FillMaterialCombos();
    FillSectionCombo();

    m_Rows[0].thickness->SetReadOnlyState(true);
    for (int i = 0; i < kRows; ++i) {
        SCHICHT &L = wdw.m_Schicht[i];
        Row &r = m_Rows[i];
        if (i == 0 || L.m_nTabelle) {
            SelectByName(i, L.m_Name.GetValue());
            if (i > 0)
                r.value->SetReadOnlyState(true);
        } else if (!L.m_Name.GetValue().IsEmpty()) {
            // a layer entered by hand shows its name in the row's edit
            r.combo->ShowAsEdit(false);
        }
        if (L.m_Dicke.GetValue() == 0.0) {
            r.value->EnableItem(false);
            if (i > 0)
                r.thickness->EnableItem(false);
        }
        UpdateLayerEntryMode(i);
    }

    ExchangeValues(false);
    CreateDiagramPage();
    OnSectionChanged();
    OnDetermine();
    // The page opens at its top left, where its first field is: the diagram page made above
    // took the focus and scrolled the sheet to its corner.
    m_pScroll->horizontalScrollBar()->setValue(0);
    m_pScroll->verticalScrollBar()->setValue(0);
    return result;
}

bool CDlgOberFlTemp::ExchangeValues(bool save) {
    CString names[kRows];
    for (int i = 0; i < kRows; ++i)
        names[i] = m_OberflTemp.m_Wdw.m_Schicht[i].m_Name.GetValue();
    const bool result = orvui::COrvDialog::ExchangeValues(save);
    SetWindowText(m_pResult, m_strErgebnis);
    // A material's name may go on after a tab; the list shows only the part before it.
    for (int i = 1; i < kRows; ++i) {
        CWString &name = m_OberflTemp.m_Wdw.m_Schicht[i].m_Name;
        if (save) {
            // nor is a name that the list does not hold lost by saving the empty list
            const bool unlisted = name.GetValue().IsEmpty() && m_Rows[i].combo->currentIndex() < 0 &&
                                  m_Rows[i].combo->IsListShown();
            if (unlisted || (name.GetValue() == CutAtTab(names[i]) && name.GetValue() != names[i]))
                name.SetValue(names[i]);
        } else if (names[i].Find('\t') >= 0) {
            SelectByName(i, names[i]);
        }
    }
    return result;
}

void CDlgOberFlTemp::SelectByName(int row, const CString &name) {
    CMyComboBox *combo = m_Rows[row].combo;
    const int found = combo->findText(ToQString(CutAtTab(name)), Qt::MatchFixedString);
    combo->SetCurSel(found);
}

void CDlgOberFlTemp::FillMaterialCombos() {
    CMaterialTable *table = theDatenbank.MATERIAL.get();
    if (!table || !table->IsOpen())
        return;
    CComboItemList list;
    table->FillComboBox(list, 0xFFFF, false, false);
    bool full[kRows] = {};
    for (int k = 0; k < list.GetCount(); ++k) {
        const QString text = ToQString(list.GetLBText(k));
        const int matnr = static_cast<int>(-list.GetItemData(k));
        for (int i = 1; i < kRows; ++i) {
            if (full[i])
                continue;
            CMyComboBox *combo = m_Rows[i].combo;
            if (combo->count() >= combo->maxCount()) {
                // a full list takes no more: the record goes into none of the later lists
                AfxMessageBox(89);
                full[i] = true;
                break;
            }
            combo->addItem(text, matnr);
        }
    }
}

void CDlgOberFlTemp::FillSectionCombo() {
    CMyComboBox *combo = m_Rows[0].combo;
    combo->clear();
    if (!m_pDoc)
        return;
    const bool multi = m_pDoc->IsMehrfach();
    auto add = [&](CRohr *section, int number, unsigned single, unsigned multiple) {
        const CString text =
            multi ? CString::Formatted(LoadStringId(multiple).c_str(), section->GetId1(), section->GetId2())
                  : CString::Formatted(LoadStringId(single).c_str(), number);
        combo->addItem(ToQString(text), QVariant::fromValue(static_cast<void *>(section)));
    };
    for (int k = 0; k < m_pDoc->Verb().GetSize(); ++k)
        add(m_pDoc->Verb().GetAt(k), k + 1, 10702, 10701);
    for (int k = 0; k < m_pDoc->Schorn().GetSize(); ++k)
        add(m_pDoc->Schorn().GetAt(k), k + 1, 10704, 10703);
}

void CDlgOberFlTemp::CreateDiagramPage() {
    if (m_pDiagPage)
        return;
    orvui::CVRQCtrlTab *tab = MakeSubPageTab();
    m_pDiagPage = new CDlgDiagOberFlTemp(tab, m_OberflTemp);
    m_pDiagPage->m_strCaption = LoadStringId(10681);
    m_pDiagPage->Create(454, tab, "");
    SetTabPage(0, m_pDiagPage);
    tab->setCurrentIndex(0);
}

int CDlgOberFlTemp::CaseIndexOf() const {
    if (!m_pDoc)
        return 0;
    // a shared chimney has no secondary-air device, whatever its make-up kept of one from
    // single occupancy: its state of the temperature condition decides
    if (m_pDoc->IsMehrfach())
        return std::max(0, m_pDoc->MFFall()[6]);
    // the run the verdict judges: with a secondary-air device its run with the device open
    return std::max(0, m_pDoc->SKopf().MainResultIndex());
}

void CDlgOberFlTemp::ClearResult() {
    m_strErgebnis.Empty();
    SetWindowText(m_pResult, m_strErgebnis);
    if (m_pDiagPage)
        m_pDiagPage->hide();
}

void CDlgOberFlTemp::OnSectionChanged() {
    CMyComboBox *combo = m_Rows[0].combo;
    if (combo->currentIndex() < 0)
        return;
    ExchangeValues(true);
    auto *section = static_cast<CRohr *>(combo->currentData().value<void *>());
    if (!section)
        return;
    COberflTemp &c = m_OberflTemp;
    SCHICHT &first = c.m_Wdw.m_Schicht[0];
    first.m_Name.SetValue(FromQString(combo->currentText()));

    const int fall = CaseIndexOf();
    c.m_dAlphaA = section->m_AlphaA.GetValue();
    c.m_dTu = section->m_Tu.GetValue();
    if (const CRechnen *rec = section->GetRechnenV(fall)) {
        c.m_dAlphaI = rec->m_AlphaI.GetValue();
        c.m_dTe = rec->m_Te.GetValue();
        c.m_dWert1 = rec->m_dWert1;
        c.m_dWert2 = rec->m_dWert2;
    }
    c.m_nArt = dynamic_cast<CSchorn *>(section) ? 1 : 0;
    c.m_nId2 = section->GetId2();
    c.m_nId1 = section->GetId1();
    c.m_dDi = section->m_Dh.GetValue();
    c.m_dDa = section->m_Dha.GetValue();
    c.m_nForm = section->m_QForm.GetValue();
    CString name;
    c.m_strName = section->GetBezeichnung(name);
    c.SetSection(*section, fall);

    // the section's own wall at its test temperature is layer 1
    CRohr *copy = c.GetSection();
    try {
        copy->CalcOberflTemp(copy->GetSurfaceTestTemperature(), false, copy->GetRechnenV(fall));
    } catch (const CCalcExeption &) {
        // the section's wall stays as entered
    }
    first.m_Dicke.SetValue(copy->m_Wangendicke.GetValue());
    first.m_Wdw.SetValue(copy->m_Wdw.GetValue());
    first.m_Wlz.SetValue(0.0);
    first.m_nWlzRechnen = 0;
    first.m_nTempAbh = 0;
    UpdateLayerEntryMode(0);
    const bool hasWall = first.m_Dicke.GetValue() != 0.0;
    m_Rows[0].value->EnableItem(hasWall);
    m_Rows[0].value->SetReadOnlyState(true);

    ClearResult();
    ExchangeValues(false);
}

void CDlgOberFlTemp::OnDetermine() {
    if (m_Rows[0].combo->currentIndex() < 0)
        return;
    ExchangeValues(true);
    CRohr *section = m_OberflTemp.GetSection();
    // Without a calculated record of the section there is nothing to determine: no result
    // is shown rather than a temperature of no meaning.
    if (!section || !section->GetRechnenV(m_OberflTemp.m_nFall)) {
        ClearResult();
        return;
    }
    const double before = m_OberflTemp.m_dTo;
    try {
        m_OberflTemp.Calculate();
    } catch (const CCalcExeption &) {
        // a section that cannot be calculated at its entry temperature has no result
        m_OberflTemp.m_dTo = before;
        ClearResult();
        return;
    }
    m_strErgebnis = CString::Formatted("%.1f", m_OberflTemp.m_dTo);
    g_BerechnungAktuell = 1;
    ExchangeValues(false);
    if (m_pDiagPage) {
        m_pDiagPage->SetOberflTemp(m_OberflTemp);
        m_pDiagPage->show();
        m_pDiagPage->update();
    }
}

void CDlgOberFlTemp::OnLayerMaterialChanged(int row) {
    if (row < 1 || row >= kRows)
        return;
    ExchangeValues(true);
    CWdw &wdw = m_OberflTemp.m_Wdw;
    SCHICHT &L = wdw.m_Schicht[row];
    Row &r = m_Rows[row];
    if (r.combo->currentIndex() < 0) {
        // no material: an empty layer that counts nothing
        L.Clear();
        r.value->EnableItem(false);
        r.thickness->EnableItem(false);
    } else {
        r.value->EnableItem(true);
        r.thickness->EnableItem(true);
        r.value->SetReadOnlyState(true);
        L.ClearTable();
        L.m_Wlz.SetValue(0.0);
        L.m_Wdw.SetValue(0.0);
        const int mode = L.m_nWlzRechnen;
        const int matnr = r.combo->currentData().toInt();
        wdw.SetLayerValue(row, matnr, L.m_Dicke.GetValue());
        wdw.SetMaterialNr(row, matnr);
        if (L.m_nWlzRechnen != mode) {
            L.m_nWlzRechnen = mode;
            UpdateLayerEntryMode(row);
        }
    }
    ClearResult();
    ExchangeValues(false);
}

void CDlgOberFlTemp::OnInputKey(int controlId) {
    const int nameRow = controlId - kComboId;
    const int valueRow = controlId - kValueId;
    if (nameRow >= 1 && nameRow < kRows) {
        SCHICHT &L = m_OberflTemp.m_Wdw.m_Schicht[nameRow];
        L.m_nTabelle = L.m_nTabelle ? 0 : 1;
        UpdateLayerSource(nameRow);
    } else if (valueRow >= 1 && valueRow < kRows) {
        ExchangeValues(true);
        SCHICHT &L = m_OberflTemp.m_Wdw.m_Schicht[valueRow];
        L.m_nWlzRechnen = L.m_nWlzRechnen ? 0 : 1;
        UpdateLayerEntryMode(valueRow);
        ClearResult();
        ExchangeValues(false);
    }
}

void CDlgOberFlTemp::UpdateLayerSource(int row) {
    SCHICHT &L = m_OberflTemp.m_Wdw.m_Schicht[row];
    Row &r = m_Rows[row];
    if (L.m_nTabelle) {
        if (!L.m_nWlzRechnen) {
            L.m_nWlzRechnen = 1;
            UpdateLayerEntryMode(row);
        }
        r.combo->ShowAsList(false);
        r.value->SetReadOnlyState(true);
        L.m_Wlz.SetState(WS_PROGRAMM);
        L.m_Wdw.SetState(WS_PROGRAMM);
        SelectByName(row, L.m_Name.GetValue());
        if (r.combo->currentIndex() < 0)
            r.combo->SetCurSel(0);
        OnLayerMaterialChanged(row);
    } else {
        r.combo->ShowAsEdit(false);
        r.value->EnableItem(true);
        r.value->SetReadOnlyState(false);
        r.thickness->EnableItem(true);
        r.thickness->SetReadOnlyState(false);
        L.m_Wlz.SetState(WS_EINGABE);
        L.m_Wdw.SetState(WS_EINGABE);
        L.m_nLuft = 0;
        L.m_nTempAbh = 0;
        L.ClearTable();
    }
}

void CDlgOberFlTemp::UpdateLayerEntryMode(int row) {
    SCHICHT &L = m_OberflTemp.m_Wdw.m_Schicht[row];
    Row &r = m_Rows[row];
    CWDouble &shown = L.m_nWlzRechnen ? L.m_Wlz : L.m_Wdw;
    CWDouble &hidden = L.m_nWlzRechnen ? L.m_Wdw : L.m_Wlz;
    RemoveValue(&hidden);
    AddValue(&shown);
    r.value->AttachToItem(&shown, this);
    SetWindowText(r.value, shown.GetText());
    SetWindowText(r.label, SymbolFontText(LoadStringId(L.m_nWlzRechnen ? 228 : 227)));
}

void CDlgOberFlTemp::PrintReport(int mode) {
    if (!m_pDoc || !ReportHook())
        return;
    ExchangeValues(true);
    // the report prints the document's remark: the check's own stands in for the run
    const CString saved = m_pDoc->Bemerkung().GetValue();
    m_pDoc->Bemerkung().SetValue(m_OberflTemp.m_strBemerkung);
    ReportHook()(this, mode, *m_pDoc, m_OberflTemp);
    m_pDoc->Bemerkung().SetValue(saved);
}

void CDlgOberFlTemp::OnRemark() {
    CString text = m_OberflTemp.m_strBemerkung;
    if (RemarkHook() && RemarkHook()(this, text))
        m_OberflTemp.m_strBemerkung = text;
}

void CDlgOberFlTemp::OnForm() {
    if (FormHook())
        FormHook()(this, theApp.GetProfileString("LuL", "Formular1_OFT", "orv_OFT.LST"));
}

bool CDlgOberFlTemp::OnCommand(int wParam) {
    const int id = wParam & 0xFFFF;
    const int code = (wParam >> 16) & 0xFFFF;
    if (code == CBN_SELCHANGE) {
        if (id == kComboId)
            OnSectionChanged();
        else if (id > kComboId && id < kComboId + kRows)
            OnLayerMaterialChanged(id - kComboId);
        return true;
    }
    switch (id) {
    case 1631:
        OnDetermine();
        return true;
    case 1632:
        PrintReport(-1);
        return true;
    case 1634:
        PrintReport(5);
        return true;
    case 1633:
        OnRemark();
        return true;
    case 1635:
        OnForm();
        return true;
    default:
        return orvui::COrvDialog::OnCommand(wParam);
    }
}

LRESULT CDlgOberFlTemp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_INPUT) {
        OnInputKey(static_cast<int>(wParam));
        return 1;
    }
    if (message == WM_VRQ_VALUEEDITED) {
        const LRESULT result = orvui::COrvDialog::WindowProc(message, wParam, lParam);
        ClearResult();
        return result;
    }
    return orvui::COrvDialog::WindowProc(message, wParam, lParam);
}

void CDlgOberFlTemp::CloseWithResult() {
    ExchangeValues(true);
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult), 453);
    else
        done(m_nResult);
}

void CDlgOberFlTemp::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, 2, 453);
    else
        done(2);
}
