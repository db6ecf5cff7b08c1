#include "pages/CDlgAbluftventil.h"

#include <QCheckBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "components/CAbluftVentil.h"
#include "pages/PageLayout.h"
#include "platform/mfc/NumberText.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Data4.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CDatenbank.h"
#include "values/CSonstTable.h"
#include "values/CWerte.h"
#include "values/DbColumns.h"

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
constexpr unsigned kStatusType = 10532;    // "F1 = Hilfe, F6 = Typ aus Liste"
constexpr unsigned kStatusNoTypes = 10538; // "F1 = Hilfe, freie Eingabe (keine Typen in der Datenbank)"
// the range of a ζ typed freely: anywhere a resistance coefficient can lie
constexpr double kFreeZetaMin = 0.1;
constexpr double kFreeZetaMax = 1000.0;
constexpr const char *kKey = "ABLV";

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
    CSonstTable *t = theDatenbank.SONST.get();
    if (!t || !t->IsOpen())
        return;
    CTagRestore restore(t->Data());
    t->Data().select(t->tagPRIMARY);
    // the key is compared whole: "ABLV" and not a longer key that begins with it
    for (int rc = t->Data().seek(std::string_view(kKey));
         rc == r4success && !t->Data().eof() && ReadFieldTrimmed(t->KEY) == kKey; rc = t->Data().skip(1)) {
        const QString name = ToQString(ReadFieldTrimmed(t->BEZ));
        m_pType1->addItem(name);
        m_pType2->addItem(name);
        m_pValueTexts->addItem(ToQString(ReadFieldTrimmed(t->WERTE)));
    }
}

void CDlgAbluftventil::SelectStoredType(int valve) {
    CMyComboBox *combo = Combo(valve);
    CWString &type = Type(valve);
    const QString stored = ToQString(type.GetValue());
    if (!stored.isEmpty()) {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(stored)) {
                combo->setCurrentIndex(i);
                // the value names the entry, so that showing the values keeps it chosen
                type.SetValue(FromQString(combo->itemText(i)));
                break;
            }
    } else if (combo->count() > 0) {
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
    const int semicolon = text.Find(';');
    if (semicolon >= 0) {
        const double minimum = StringToDouble(text.Left(semicolon));
        const double maximum = StringToDouble(text.Mid(semicolon + 1));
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
        // no list to go to
        MessageBeep();
        return 1;
    }
    ExchangeValues(true);
    int &flag = ListFlag(valve);
    flag = flag ? 0 : 1;
    CWDouble &zeta = Zeta(valve);
    CMyComboBox *combo = Combo(valve);
    if (flag) {
        zeta.SetState(WS_PROGRAMM);
        combo->ShowAsList(false);
        if (combo->count() > 0) {
            combo->SetCurSel(0);
            Type(valve).SetValue(FromQString(combo->itemText(0)));
        }
        ExchangeValues(false);
        ApplyValveType(valve);
    } else {
        zeta.SetLimits(kFreeZetaMin, kFreeZetaMax);
        zeta.SetState(WS_EINGABE);
        combo->ShowAsEdit(false);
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
