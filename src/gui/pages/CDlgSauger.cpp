#include "pages/CDlgSauger.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/COrvalinDoc.h"
#include "pages/CDlgSaugerDetail.h"
#include "pages/PageLayout.h"
#include "pages/PageSupport.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Data4.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CPageFactory.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CComboItemList.h"
#include "values/CDatenbank.h"
#include "values/CHerstellTable.h"
#include "values/CSaugerTable.h"
#include "values/DbColumns.h"
#include "values/NumericFunctions.h"

namespace orvui {

namespace {

enum : int {
    kGroupThrottle = 1310,
    kGroupLayout = 1311,
    kGroupProduct = 1312,
    kGroupFan = 1313,
    kWithout = 1001,
    kWith = 1002,
    kThrottleLoss = 1003,
    kThrottleLossUnit = 1041,
    kSaugerTemperature = 1005,
    kSaugerTemperatureUnit = 1010,
    kMerge = 1553,
    kSaugerVolumeFlow = 1006,
    kSaugerVolumeFlowUnit = 1011,
    kSaugerDraught = 1007,
    kDraughtUnit = 1012,
    kSaugerManufacturer = 1215,
    kSaugerType = 1216,
    kRecommended = 1541,
    kVolMax = 1543,
    kSaugerPressure = 1544,
    kDeactivate = 1627,
    kNavigate = 1606,
};
constexpr UINT kSaugerHelpContext = 216;
constexpr unsigned kStatusManufacturer = 10530; // "F1 = Hilfe, F6 = Hersteller aus Liste"
constexpr unsigned kNotUsable = 10533;          // "Gewählter Rauchsauger kann nicht eingesetzt werden."
constexpr unsigned kDiagramTab = 10676;

} // namespace

CDlgSauger::CDlgSauger(Data &data)
    : CDLGOrvAlternate(kTemplateId, nullptr, &data.GetSauger(), 1), m_Data(data) {
    for (int id : {kGroupThrottle, kGroupLayout, kGroupProduct, kGroupFan})
        AddBlueTextId(id);
    m_nHelpContext = kSaugerHelpContext;
    m_strCaption = LoadStringId(10544);
    BuildControls();
}

CDlgSauger::~CDlgSauger() = default;

CDlgSauger *CDlgSauger::Open(COrvalinDoc &doc, QWidget *view) {
    int dialogId = kTemplateId;
    auto data = std::make_unique<Data>(nullptr, doc.CreateSaugerPage(&dialogId));
    // what the make-up says of the flues and of working with a fan
    data->m_bMehrereZuege = doc.AufBauE().m_nMehrzuegig != 0 ? 1 : 0;
    data->m_bSaugerPflicht = doc.AufBauE().m_nSaugerOption != 0 ? 1 : 0;
    data->Create(static_cast<unsigned>(dialogId), nullptr, CString());
    auto *page = dynamic_cast<CDlgSauger *>(CPageFactory::Instance().Make(*data));
    if (!page)
        return nullptr;
    page->m_pOwnData = std::move(data);
    page->m_pHost = view;
    page->m_pDoc = &doc;
    page->Create(kTemplateId, view, "", &doc);
    page->adjustSize();
    page->PositionDialog();
    return page;
}

void CDlgSauger::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;

    QGridLayout *grid = nullptr;
    QGroupBox *throttle = MakeGroup(this, kGroupThrottle, "Drosselklappe", &grid);
    m_pOhne = new QRadioButton(Qt8("&Ohne Drosselklappe"), throttle);
    SetDlgCtrlID(m_pOhne, kWithout);
    m_pMit = new QRadioButton(Qt8("Mit &Drosselklappe (EKG)"), throttle);
    SetDlgCtrlID(m_pMit, kWith);
    grid->addWidget(m_pOhne, 0, 0, 1, 3);
    grid->addWidget(m_pMit, 1, 0, 1, 3);
    AddFieldRow(grid, 2, 0, "Zug&verlust", kThrottleLoss, kThrottleLossUnit);
    grid->setColumnStretch(0, 1);
    left->addWidget(throttle);

    QGroupBox *layoutGroup = MakeGroup(this, kGroupLayout, "Auslegung", &grid);
    FieldRow r = AddFieldRow(grid, 0, 0, "&Abgastemperatur", kSaugerTemperature, kSaugerTemperatureUnit);
    r.unit->setText(Qt8("°C"));
    m_pMerge = new QCheckBox(Qt8("Züge zusammen&fassen"), layoutGroup);
    SetDlgCtrlID(m_pMerge, kMerge);
    grid->addWidget(m_pMerge, 1, 0, 1, 3);
    r = AddFieldRow(grid, 2, 0, "Abgas&menge", kSaugerVolumeFlow, kSaugerVolumeFlowUnit);
    r.unit->setText(Qt8("m³/h"));
    r = AddFieldRow(grid, 3, 0, "&Zugbedarf", kSaugerDraught, kDraughtUnit);
    r.unit->setText(Qt8("Pa"));
    grid->setColumnStretch(0, 1);
    left->addWidget(layoutGroup);
    left->addStretch();

    QGroupBox *product = MakeGroup(this, kGroupProduct, "Produktauswahl", &grid);
    auto addCombo = [&](int row, const char *label, int id) {
        QLabel *l = MakeStatic(product, 0, Qt8(label));
        auto *combo = new CMyComboBox(product);
        SetDlgCtrlID(combo, id);
        combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 20);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        l->setBuddy(combo);
        grid->addWidget(l, row, 0);
        grid->addWidget(combo, row, 1);
        return combo;
    };
    m_pHersteller = addCombo(0, "&Hersteller", kSaugerManufacturer);
    m_pTyp = addCombo(1, "&Typ", kSaugerType);
    grid->addWidget(MakeStatic(product, 0, Qt8("empfohlen")), 2, 0);
    QLabel *recommended = MakeStatic(product, kRecommended, QString());
    recommended->setWordWrap(true);
    grid->addWidget(recommended, 2, 1);
    grid->addWidget(MakeStatic(product, 0, Qt8("max. Volumenstrom :")), 3, 0);
    grid->addWidget(MakeStatic(product, kVolMax, QString()), 3, 1);
    grid->addWidget(MakeStatic(product, 0, Qt8("Förderdruck :")), 4, 0);
    grid->addWidget(MakeStatic(product, kSaugerPressure, QString()), 4, 1);
    grid->setColumnStretch(1, 1);
    right->addWidget(product);

    QGroupBox *fan = MakeGroup(this, kGroupFan, "Rauchsauger", &grid);
    QPushButton *off = MakeButton(kDeactivate, Qt8("Dea&ktivieren"));
    off->setParent(fan);
    grid->addWidget(off, 0, 0, Qt::AlignLeft);
    right->addWidget(fan);
    right->addStretch();

    // the product names need the room
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);
    page->addLayout(columns);

    // the diagram's page is there from the start: the page's size counts it
    CVRQCtrlTab *tab = MakeSubPageTab();
    m_pDetail = new CDlgSaugerDetail(GetCopy(), tab);
    m_pDetail->m_strCaption = LoadStringId(kDiagramTab);
    SetTabPage(0, m_pDetail);
    page->addWidget(tab, 1);

    QGridLayout *navGrid = nullptr;
    QGroupBox *navigate = MakeGroup(this, kNavigate, "Navigieren", &navGrid);
    QPushButton *ok = MakeButton(1, Qt8("&Weiter  >"));
    ok->setParent(navigate);
    ok->setDefault(true);
    QPushButton *help = MakeButton(ID_HELP_BUTTON, Qt8("Hilfe"));
    help->setParent(navigate);
    QPushButton *cancel = MakeButton(2, Qt8("Abbruch"));
    cancel->setParent(navigate);
    navGrid->addWidget(ok, 0, 0);
    navGrid->addWidget(help, 0, 1);
    navGrid->addWidget(cancel, 0, 2);
    navGrid->setColumnStretch(3, 1);
    page->addWidget(navigate);

    connect(m_pOhne, &QRadioButton::clicked, this, [this](bool) { OnThrottle(); });
    connect(m_pMit, &QRadioButton::clicked, this, [this](bool) { OnThrottle(); });
    connect(m_pMerge, &QCheckBox::clicked, this, [this](bool) { OnMergeFlues(); });
    connect(m_pHersteller, &QComboBox::activated, this, [this](int) { OnManufacturerChanged(); });
    connect(m_pTyp, &QComboBox::activated, this, [this](int) { OnTypeChanged(); });
}

bool CDlgSauger::OnInitDialog() {
    m_bInit = true;
    const bool result = CDLGOrvAlternate::OnInitDialog();
    CSauger &f = GetCopy();
    m_strHeldType = f.m_Typ.GetValue();
    for (CWerte *v : {static_cast<CWerte *>(&f.m_PKlappe), static_cast<CWerte *>(&f.m_T),
                      static_cast<CWerte *>(&f.m_V), static_cast<CWerte *>(&f.m_Zugbedarf)})
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, v->GetControlId())))
            edit->AttachToItem(v, this);
    m_pHersteller->AttachToItem(&f.m_Hersteller, this, 2, f.m_HerstellerAusListe != 0, kStatusManufacturer,
                                WA_HILFE | WA_EINGABE, true);
    m_pTyp->AttachToItem(&f.m_Typ, this, 2, f.m_TypAusListe != 0, kStatusType, WA_HILFE | WA_EINGABE, true);
    for (CWerte *v : {static_cast<CWerte *>(&f.m_PKlappe), static_cast<CWerte *>(&f.m_T),
                      static_cast<CWerte *>(&f.m_V), static_cast<CWerte *>(&f.m_Zugbedarf),
                      static_cast<CWerte *>(&f.m_Hersteller), static_cast<CWerte *>(&f.m_Typ)})
        AddValue(v);

    f.CalcOperatingPoint();
    FillManufacturerList();
    ShowListModes();
    UpdateData(false);
    CreateSubPages();
    OnManufacturerChanged();

    if (f.m_Klappe.GetValue() == -1) {
        for (int id : {kThrottleLoss, kWithout, kWith})
            GetDlgItem(this, id)->setEnabled(false);
    } else {
        GetDlgItem(this, kThrottleLoss)->setEnabled(f.m_Klappe.GetValue() == 1);
    }
    m_pMerge->setVisible(m_Data.m_bMehrereZuege != 0);
    // an installation that works with a fan cannot switch it off
    if (m_Data.m_bSaugerPflicht && DocQuery::IsMultiOccupancy())
        for (int id : {kDeactivate, kGroupFan})
            GetDlgItem(this, id)->hide();
    f.m_Merker1 = 0;
    m_bInit = false;
    ExchangeValues(false);
    return result;
}

void CDlgSauger::CreateSubPages() {
    m_pDetail->m_pHost = this;
    // the diagram's page has no fields of its own: its prompts go to the fan page's line
    m_pDetail->m_pPrompt = m_pPrompt;
    m_pDetail->SetFan(GetCopy());
    m_pDetail->InitOnce();
    MakeSubPageTab()->setCurrentIndex(0);
}

void CDlgSauger::RefreshDetail() {
    if (m_pDetail)
        m_pDetail->SetFan(GetCopy());
    // a shared chimney's run with fans counted on this fan: while it cannot deliver the
    // requirement, nothing shown beside the page may read as met
    if (m_pDoc)
        m_pDoc->ShowVerdictForPageFan(GetCopy());
}

void CDlgSauger::FillManufacturerList() {
    CSauger &f = GetCopy();
    m_pHersteller->ResetContent();
    CHerstellTable *h = theDatenbank.HERSTELL.get();
    if (h && h->IsOpen()) {
        CTagRestore restore(h->Data());
        h->Data().select(h->tagKEY_V);
        for (int rc = h->Data().seekDouble(3); rc == r4success; rc = h->Data().seekNextDouble(3))
            m_pHersteller->addItem(ToQString(ReadFieldTrimmed(h->HERSTELLER)),
                                   static_cast<qlonglong>(h->HNR.getLong()));
    }
    if (m_pHersteller->count() > 0) {
        const QString remembered = ToQString(theApp.GetProfileString("Sauger", "Hersteller", ""));
        const int found = m_pHersteller->findText(remembered, Qt::MatchFixedString);
        m_pHersteller->setCurrentIndex(found >= 0 ? found : 0);
        // a manufacturer typed in freely stays as it was typed
        if (f.m_HerstellerAusListe) {
            f.m_Hersteller.SetValue(FromQString(m_pHersteller->currentText()));
            f.m_HNR = ItemData(m_pHersteller, m_pHersteller->currentIndex());
        }
    } else {
        // without fan makers both fields take a free entry
        f.m_HerstellerAusListe = 0;
        f.m_TypAusListe = 0;
        f.m_HNR = -1;
    }
}

void CDlgSauger::ShowListModes() {
    CSauger &f = GetCopy();
    if (f.m_HerstellerAusListe)
        m_pHersteller->ShowAsList(false);
    else
        m_pHersteller->ShowAsEdit(false);
    if (f.m_TypAusListe)
        m_pTyp->ShowAsList(false);
    else
        m_pTyp->ShowAsEdit(false);
}

bool CDlgSauger::UpdateData(bool save) {
    CSauger &f = GetCopy();
    if (save) {
        if (f.m_Klappe.GetValue() != -1)
            f.m_Klappe.SetValue(static_cast<short>(m_pMit->isChecked() ? 1 : 0));
        f.m_ZuegeVereint = m_pMerge->isChecked() ? 1 : 0;
    } else {
        m_pOhne->setChecked(f.m_Klappe.GetValue() == 0);
        m_pMit->setChecked(f.m_Klappe.GetValue() == 1);
        m_pMerge->setChecked(f.m_ZuegeVereint != 0);
    }
    return true;
}

void CDlgSauger::OnThrottle() {
    ExchangeValues(true);
    CSauger &f = GetCopy();
    GetDlgItem(this, kThrottleLoss)->setEnabled(f.m_Klappe.GetValue() == 1);
    f.CalcOperatingPoint();
    OnManufacturerChanged();
    ExchangeValues(false);
}

void CDlgSauger::OnMergeFlues() {
    ExchangeValues(true);
    CSauger &f = GetCopy();
    // two flues on one fan: twice the mass flow through twice the cross-section
    const double factor = f.m_ZuegeVereint ? 2.0 : 0.5;
    f.m_Massenstrom *= factor;
    f.m_AQuer *= factor;
    f.CalcOperatingPoint();
    OnManufacturerChanged();
    ExchangeValues(false);
}

void CDlgSauger::OnDeactivate() {
    GetCopy().m_Merker1 = 1;
    CloseWithResult();
}

bool CDlgSauger::OnCommand(int id) {
    if (id == kDeactivate) {
        OnDeactivate();
        return true;
    }
    return CDLGOrvAlternate::OnCommand(id);
}

void CDlgSauger::OnManufacturerChanged() {
    ExchangeValues(true);
    CSauger &f = GetCopy();
    const long hnr = ItemData(m_pHersteller, m_pHersteller->currentIndex());
    f.m_HNR = static_cast<int>(hnr);
    if (hnr == 0 || !f.m_TypAusListe) {
        f.m_HNR = -1;
        RefreshDetail();
        return;
    }
    int usage = f.m_Merker2;
    if (m_Data.m_bMehrereZuege && !f.m_ZuegeVereint && (usage & 1))
        usage = 8;
    CComboItemList items;
    CString best;
    CString selection = f.m_Typ.GetValue();
    if (CSaugerTable *t = theDatenbank.SAUGER.get())
        t->FillFanCombo(items, f.m_V.GetValue(), f.m_Zugbedarf.GetValue(), &best, static_cast<int>(hnr),
                        &selection, usage, f.m_RhoAustritt.GetValue());
    m_pTyp->ResetContent();
    for (int i = 0; i < items.GetCount(); ++i)
        m_pTyp->addItem(ToQString(items.GetLBText(i)), static_cast<qlonglong>(items.GetItemData(i)));
    m_pTyp->setCurrentIndex(items.GetCurSel());
    // No fan of the list delivers the requirement: the page keeps the fan it holds, whose curve
    // "Weiter" judges and the proof prints, named as it is (none would leave its curve nameless).
    if (m_pTyp->currentIndex() < 0 && !m_strHeldType.IsEmpty())
        m_pTyp->setCurrentIndex(m_pTyp->findText(ToQString(m_strHeldType), Qt::MatchFixedString));
    // the value names the entry chosen, so that showing the values keeps the choice
    if (m_pTyp->currentIndex() >= 0)
        f.m_Typ.SetValue(FromQString(m_pTyp->currentText()));
    m_strEmpfehlung = best;
    SetWindowText(GetDlgItem(this, kRecommended), best);
    theApp.WriteProfileString("Sauger", "Hersteller", f.m_Hersteller.GetValue().c_str());
    ExchangeValues(false);
    OnTypeChanged();
}

void CDlgSauger::OnTypeChanged() {
    ExchangeValues(true);
    CSauger &f = GetCopy();
    const int index = m_pTyp->currentIndex();
    if (f.m_TypAusListe && index >= 0)
        if (CSaugerTable *t = theDatenbank.SAUGER.get()) {
            double a = 0.0, b = 0.0, c = 0.0, d = 0.0, volMin = 0.0, volMax = 0.0, omega = 0.0;
            CString picture;
            if (t->ReadFanRecord(ItemData(m_pTyp, index), &a, &b, &c, &d, &volMin, &volMax, &picture,
                                 &omega)) {
                f.m_KA.SetValue(a);
                f.m_KB.SetValue(b);
                f.m_KC.SetValue(c);
                f.m_KD.SetValue(d);
                f.m_VolMin.SetValue(volMin);
                f.m_VolMax.SetValue(volMax);
                f.m_SaugerText = picture;
                f.m_Omega.SetValue(omega);
            }
        }
    f.m_PFoerder.SetValue(f.DeliveredPressure());
    // the take-over counts the fan only when it covers the draught: the user learns it here
    if (!m_bInit && !f.CoversDraught())
        AfxMessageBox(kNotUsable, MB_OK | MB_ICONEXCLAMATION);
    SetWindowText(GetDlgItem(this, kVolMax), f.m_VolMax.GetText() + " m³/h");
    SetWindowText(GetDlgItem(this, kSaugerPressure), f.m_PFoerder.GetText() + " Pa");
    ExchangeValues(false);
    RefreshDetail();
}

LRESULT CDlgSauger::OnInput(int controlId, CWerte *value) {
    CSauger &f = GetCopy();
    const bool manufacturer = value == &f.m_Hersteller || controlId == kSaugerManufacturer;
    const bool type = value == &f.m_Typ || controlId == kSaugerType;
    if (!manufacturer && !type)
        return 0;
    ExchangeValues(true);
    if (manufacturer) {
        f.m_HerstellerAusListe = f.m_HerstellerAusListe ? 0 : 1;
        if (!f.m_HerstellerAusListe) {
            f.m_TypAusListe = 0;
            f.m_HNR = -1;
        }
        ShowListModes();
    } else {
        f.m_TypAusListe = f.m_TypAusListe ? 0 : 1;
        if (f.m_TypAusListe)
            f.m_HerstellerAusListe = 1;
        ShowListModes();
        if (f.m_TypAusListe)
            OnManufacturerChanged();
    }
    ExchangeValues(false);
    RefreshDetail();
    return 1;
}

LRESULT CDlgSauger::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VRQ_INPUT:
        if (const LRESULT handled = OnInput(static_cast<int>(wParam), ValueOf(lParam)))
            return handled;
        break;
    case WM_VRQ_VALUEEDITED: {
        const LRESULT result = CDLGOrvAlternate::WindowProc(message, wParam, lParam);
        OnManufacturerChanged();
        return result;
    }
    default:
        break;
    }
    return CDLGOrvAlternate::WindowProc(message, wParam, lParam);
}

bool CDlgSauger::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                   bool &hasBackground) {
    const int id = GetDlgCtrlID(control);
    if (id == kSaugerPressure || id == kVolMax) {
        const CSauger &f = GetCopy();
        const bool short_ = id == kSaugerPressure ? f.m_Zugbedarf.GetValue() > f.m_PFoerder.GetValue()
                                                  : f.m_V.GetValue() > f.m_VolMax.GetValue();
        text = short_ ? RGB(255, 0, 0) : RGB(0, 128, 0);
        hasText = true;
        hasBackground = false;
        return true;
    }
    return CDLGOrvAlternate::GetControlColours(control, text, background, hasText, hasBackground);
}

void CDlgSauger::CloseWithResult() {
    ExchangeValues(true);
    CSauger &f = GetCopy();
    const int result = CheckValues();
    f.SetOwnerStatus(result == 2 ? VRQ_FEHLER : VRQ_OK);
    if (result == 2 && f.m_Merker1 == 0) {
        CheckBeforeLeave();
        return;
    }
    // confirmed, the fan counts only when it delivers the requirement: the user learns here
    // that it does not, also when no choice on the page has said so yet
    if (m_nResult == 1 && f.m_Merker1 == 0 && !f.CoversDraught())
        AfxMessageBox(kNotUsable, MB_OK | MB_ICONEXCLAMATION);
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult),
                    static_cast<LPARAM>(kTemplateId));
    else
        done(m_nResult);
}

void CDlgSauger::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
