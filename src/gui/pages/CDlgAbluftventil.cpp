#include "pages/CDlgAbluftventil.h"

#include <QCheckBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "components/CAbluftVentil.h"
#include "pages/PageLayout.h"
#include "pages/PageSupport.h"
#include "platform/mfc/NumberText.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CWerte.h"

namespace orvui {

namespace {

enum : int {
    kAbluftGroup = 1217,
    kAbluftVolumeFlow = 1218,
    kAbluftVolumeFlowUnit = 1222,
    kAbluftTemperature = 1221,
    kAbluftTemperatureUnit = 1545,
    kType1 = 1215,
    kType2 = 1216,
    kType1Label = 1223,
    kType2Label = 1224,
    kZeta1 = 1219,
    kZeta2 = 1220,
    kSecond = 1008,
    kValueTexts = 1546,
    kDiameter1 = CAbluftVentil::kCtrlDurchmesser1,
    kDiameter2 = CAbluftVentil::kCtrlDurchmesser2,
    kDiameter1Unit = 1227,
    kDiameter2Unit = 1228,
    kDiameter1Label = 1229,
    kDiameter2Label = 1230,
};
constexpr unsigned kStatusNoTypes = 10538;  // "F1 = Hilfe, freie Eingabe (keine Typen in der Datenbank)"
constexpr unsigned kNoTypesMessage = 29220; // "In der Datenbank sind keine Typen von Abluftventilen ..."
constexpr double kFreeZetaMin = CAbluftVentil::kFreeZetaMin;
constexpr double kFreeZetaMax = CAbluftVentil::kFreeZetaMax;

} // namespace

CDlgAbluftventil::CDlgAbluftventil(Data &data)
    : COrvDialog(kTemplateId, nullptr, data.m_pVentile, 0), m_Data(data) {
    AddBlueTextId(kAbluftGroup);
    BuildControls();
}

CDlgAbluftventil::~CDlgAbluftventil() = default;

CWString &CDlgAbluftventil::Type(int valve) const {
    return valve == 0 ? GetValves().m_Typ1 : GetValves().m_Typ2;
}

CWDouble &CDlgAbluftventil::Zeta(int valve) const {
    return valve == 0 ? GetValves().m_Zeta1 : GetValves().m_Zeta2;
}

int &CDlgAbluftventil::ListFlag(int valve) const {
    return valve == 0 ? GetValves().m_nAusListe1 : GetValves().m_nAusListe2;
}

CWDouble &CDlgAbluftventil::Diameter(int valve) const {
    return valve == 0 ? GetValves().m_Durchmesser1 : GetValves().m_Durchmesser2;
}

bool CDlgAbluftventil::TypeNamesDiameter(int valve) const {
    if (ListFlag(valve) == 0)
        return false;
    const int index = Combo(valve)->currentIndex();
    return index >= 0 && index < m_pValueTexts->count() &&
           m_pValueTexts->item(index)->text().contains(QLatin1Char('#'));
}

void CDlgAbluftventil::ShowDiameterRows() {
    // the diameter is asked wherever no type of the list gives it
    const int ids[2][3] = {{kDiameter1Label, kDiameter1, kDiameter1Unit},
                           {kDiameter2Label, kDiameter2, kDiameter2Unit}};
    for (int valve = 0; valve < 2; ++valve)
        for (int id : ids[valve])
            Show(this, id, !TypeNamesDiameter(valve));
}

void CDlgAbluftventil::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kAbluftGroup, "Abluftventile", &grid);
    FieldRow r = AddFieldRow(grid, 0, 0, "&Volumenstrom", kAbluftVolumeFlow, kAbluftVolumeFlowUnit);
    r.unit->setText(Qt8("m³/h"));
    AddFieldRow(grid, 1, 0, "&Temperatur", kAbluftTemperature, kAbluftTemperatureUnit);

    auto addValve = [&](int row, int labelId, const char *label, int comboId, int zetaId, int diameterLabel,
                        int diameterId, int diameterUnit) {
        QLabel *l = MakeStatic(group, labelId, Qt8(label));
        auto *combo = new CMyComboBox(group);
        SetDlgCtrlID(combo, comboId);
        combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 22);
        l->setBuddy(combo);
        grid->addWidget(l, row, 0);
        grid->addWidget(combo, row, 1, 1, 3);
        FieldRow z = AddFieldRow(grid, row + 1, 0, "- Zeta", zetaId, -1);
        z.label->setIndent(12);
        FieldRow d = AddFieldRow(grid, row + 2, diameterLabel, "- Durchmesser", diameterId, diameterUnit);
        d.label->setIndent(12);
        return combo;
    };
    m_pType1 = addValve(2, kType1Label, "Abluftventil &1", kType1, kZeta1, kDiameter1Label, kDiameter1,
                        kDiameter1Unit);
    m_pSecond = new QCheckBox(Qt8("&zweites Abluftventil"), group);
    SetDlgCtrlID(m_pSecond, kSecond);
    grid->addWidget(m_pSecond, 5, 0, 1, 4);
    m_pType2 = addValve(6, kType2Label, "Abluftventil &2", kType2, kZeta2, kDiameter2Label, kDiameter2,
                        kDiameter2Unit);
    grid->setColumnStretch(4, 1);
    page->addWidget(group);
    page->addStretch();

    // the value texts of the types, in the order of the lists
    m_pValueTexts = new QListWidget(this);
    SetDlgCtrlID(m_pValueTexts, kValueTexts);
    m_pValueTexts->hide();

    connect(m_pSecond, &QCheckBox::clicked, this, [this](bool) { OnSecondValve(); });
    connect(m_pType1, &QComboBox::activated, this, [this](int) { OnTypeChanged(0); });
    connect(m_pType2, &QComboBox::activated, this, [this](int) { OnTypeChanged(1); });
}

bool CDlgAbluftventil::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    CAbluftVentil &v = GetValves();
    for (CWerte *value : {static_cast<CWerte *>(&v.m_Volumenstrom), static_cast<CWerte *>(&v.m_Temperatur),
                          static_cast<CWerte *>(&v.m_Zeta1), static_cast<CWerte *>(&v.m_Zeta2),
                          static_cast<CWerte *>(&v.m_Durchmesser1), static_cast<CWerte *>(&v.m_Durchmesser2)})
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, value->GetControlId())))
            edit->AttachToItem(value, this);
    // Without a type in the table the list would choose nothing and leave ζ at 0, a valve
    // without resistance that nothing names: both valves are entered freely, ζ in its free
    // range, and the key line says why.
    ReadValveTypes();
    m_bNoTypes = m_pType1->count() == 0;
    for (int valve = 0; valve < 2; ++valve) {
        if (m_bNoTypes) {
            ListFlag(valve) = 0;
            Zeta(valve).SetLimits(kFreeZetaMin, kFreeZetaMax);
        }
        Combo(valve)->AttachToItem(&Type(valve), this, 2, ListFlag(valve) != 0,
                                   m_bNoTypes ? kStatusNoTypes : kStatusType, WA_HILFE | WA_EINGABE, true);
    }
    for (CWerte *value : {static_cast<CWerte *>(&v.m_Temperatur), static_cast<CWerte *>(&v.m_Volumenstrom),
                          static_cast<CWerte *>(&v.m_Zeta1), static_cast<CWerte *>(&v.m_Zeta2),
                          static_cast<CWerte *>(&v.m_Typ1), static_cast<CWerte *>(&v.m_Typ2),
                          static_cast<CWerte *>(&v.m_Durchmesser1), static_cast<CWerte *>(&v.m_Durchmesser2)})
        AddValue(value);
    if (!v.m_nZweitesVentil) {
        GetDlgItem(this, kZeta2)->setEnabled(false);
        GetDlgItem(this, kDiameter2)->setEnabled(false);
        m_pType2->EnableItem(false);
    }
    SelectStoredType(0);
    SelectStoredType(1);
    ExchangeValues(false);
    ApplyValveType(0);
    ApplyValveType(1);
    ShowDiameterRows();
    ExchangeValues(false);
    return result;
}

void CDlgAbluftventil::ReadValveTypes() {
    for (const CAbluftVentil::ValveType &type : CAbluftVentil::ReadValveTypes()) {
        const QString name = ToQString(type.name);
        m_pType1->addItem(name);
        m_pType2->addItem(name);
        m_pValueTexts->addItem(ToQString(type.values));
    }
}

void CDlgAbluftventil::SelectStoredType(int valve) {
    CMyComboBox *combo = Combo(valve);
    CWString &type = Type(valve);
    const QString stored = ToQString(type.GetValue());
    // nothing chosen unless the stored name or the proposal below chooses it
    combo->setCurrentIndex(-1);
    if (!stored.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(stored)) {
                combo->setCurrentIndex(i);
                // the value names the entry, so that showing the values keeps it chosen
                type.SetValue(FromQString(combo->itemText(i)));
                break;
            }
    } else if (combo->count() > 0 && !(ListFlag(valve) != 0 && GetValves().GetOwnerStatus() == VRQ_FEHLER)) {
        // a new valve is proposed the first type; a valve the check found without a type
        // keeps its list empty, so that the page names the type as the fault and the user
        // chooses one
        combo->setCurrentIndex(0);
        type.SetValue(FromQString(combo->itemText(0)));
    }
}

std::vector<CString> CDlgAbluftventil::ValueTexts() const {
    std::vector<CString> texts;
    for (int i = 0; i < m_pValueTexts->count(); ++i)
        texts.push_back(FromQString(m_pValueTexts->item(i)->text()));
    return texts;
}

bool CDlgAbluftventil::UpdateData(bool save) {
    CAbluftVentil &v = GetValves();
    if (save)
        v.m_nZweitesVentil = m_pSecond->isChecked() ? 1 : 0;
    else
        m_pSecond->setChecked(v.m_nZweitesVentil != 0);
    return true;
}

void CDlgAbluftventil::OnSecondValve() {
    ExchangeValues(true);
    const bool second = GetValves().m_nZweitesVentil != 0;
    GetDlgItem(this, kZeta2)->setEnabled(second);
    GetDlgItem(this, kDiameter2)->setEnabled(second);
    m_pType2->EnableItem(second);
}

void CDlgAbluftventil::OnTypeChanged(int valve) {
    ExchangeValues(true);
    ApplyValveType(valve);
    ShowDiameterRows();
    ExchangeValues(false);
}

void CDlgAbluftventil::ApplyValveType(int valve) {
    const int index = Combo(valve)->currentIndex();
    if (index < 0 || index >= m_pValueTexts->count())
        return;
    const CString text = FromQString(m_pValueTexts->item(index)->text());
    CWDouble &zeta = Zeta(valve);
    double minimum = 0.0, maximum = 0.0;
    if (CAbluftVentil::ZetaRangeOf(text, minimum, maximum)) {
        zeta.SetLimits(minimum, maximum);
        if (zeta.GetState() != WS_EINGABE)
            zeta.SetValue(minimum);
    }
    const int hash = text.Find('#');
    if (hash >= 0) {
        Diameter(valve).SetValue(StringToDouble(text.Mid(hash + 1)));
        Diameter(valve).SetState(WS_PROGRAMM);
    }
}

void CDlgAbluftventil::ShowTypeEntry(int valve) {
    CMyComboBox *combo = Combo(valve);
    CParsedEdit *edit = combo->GetCompanionEdit();
    if (!edit)
        return;
    // F6 on the field has already put the other of the two in its place: the list and its
    // edit are set as the flag says, and whatever gives the list the focus (its label's
    // letter, the check's mark) gives it to the edit while the edit stands in for it
    const bool list = ListFlag(valve) != 0;
    QWidget *shown = list ? static_cast<QWidget *>(combo) : edit;
    QWidget *hidden = list ? static_cast<QWidget *>(edit) : combo;
    combo->setFocusProxy(list ? nullptr : edit);
    shown->show();
    hidden->hide();
    combo->m_bListShown = list ? 1 : 0;
    // F6 was pressed in the field: the keys stay in it
    shown->setFocus();
}

LRESULT CDlgAbluftventil::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_INPUT) {
        if (const LRESULT handled = OnInput(static_cast<int>(wParam), ValueOf(lParam)))
            return handled;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

LRESULT CDlgAbluftventil::OnInput(int controlId, CWerte *value) {
    int valve = -1;
    for (int k = 0; k < 2; ++k)
        if (value == &Type(k) || controlId == GetDlgCtrlID(Combo(k)) ||
            (Combo(k)->GetCompanionEdit() && controlId == Combo(k)->GetCompanionId()))
            valve = k;
    if (valve < 0)
        return 0;
    if (m_bNoTypes) {
        // no list to go to: the valve stays entered freely, its name and ζ as they are typed
        ShowTypeEntry(valve);
        AfxMessageBox(kNoTypesMessage, MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    ExchangeValues(true);
    int &flag = ListFlag(valve);
    flag = flag ? 0 : 1;
    CWDouble &zeta = Zeta(valve);
    CMyComboBox *combo = Combo(valve);
    ShowTypeEntry(valve);
    if (flag) {
        zeta.SetState(WS_PROGRAMM);
        if (combo->count() > 0) {
            combo->SetCurSel(0);
            Type(valve).SetValue(FromQString(combo->itemText(0)));
        }
        ExchangeValues(false);
        ApplyValveType(valve);
    } else {
        zeta.SetLimits(kFreeZetaMin, kFreeZetaMax);
        zeta.SetState(WS_EINGABE);
    }
    ShowDiameterRows();
    ExchangeValues(false);
    return 1;
}

void CDlgAbluftventil::CloseWithResult() {
    ExchangeValues(true);
    GetValves().SetOwnerStatus(CheckValues() == 2 ? VRQ_FEHLER : VRQ_OK);
}

void CDlgAbluftventil::reject() {
    // the master dialog (the page's host) is told as by its own cancel button
    if (m_pHost)
        PostMessage(m_pHost, WM_COMMAND, 2, 0);
    else
        done(2);
}

} // namespace orvui
