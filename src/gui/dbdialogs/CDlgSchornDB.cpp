#include "dbdialogs/CDlgSchornDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dbdialogs/CDlgInnTHin.h"
#include "dbdialogs/CTabListBox.h"
#include "platform/mfc/NumberText.h"
#include "platform/qt/CDC.h"
#include "platform/qt/QtText.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Data4.h"
#include "values/CBauartTable.h"
#include "values/CComboItemList.h"
#include "values/CDatenbank.h"
#include "values/CHerstellTable.h"
#include "values/CMaterialTable.h"
#include "values/CQuerschnTable.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"

namespace {

enum : int {
    kIdHersteller = 2028,
    kIdBezeichnung = 1331,
    kIdWangendicke = 2030,
    kIdRauhigkeit = 1222,
    kIdDicke2 = 2047,
    kIdDicke3 = 2048,
    kIdRauhAussen = 1223,
    kIdGruppe = 1220,
    kIdWdw = 1221,
    kIdTmax = 2049,
    kIdZNr = 1225,
    kIdMaxWinkel = 2052,
    kIdGueltig = 2059,
    kIdKlNorm = 2057,
    kIdKlassiFirst = 2060,
    kIdKlassi = 2053,
    kIdCeNr = 2054,
    kIdLabelCeNr = 2055,
    kIdLabelKlassi = 2056,
    kIdLabelKlNorm = 2058,
    kIdQForm = 2025,
    kIdQFormSchacht = 2029,
    kIdRows = 2026,
    kIdGoSysNr = 2050,
    kIdGo = 2051,
    kIdFirst = 2035,
    kSchornIdPrevious = 2038,
    kSchornIdNext = 2037,
    kIdLast = 2036,
    kSchornIdNew = 2031,
    kIdSave = 2032,
    kSchornIdDelete = 3,
    kIdCopy = 4,
    kIdAddRow = 2027,
    kIdDeleteRow = 1376,
    kIdClearRows = 2039,
};

// The flags in the order of m_Flags: control and column.
constexpr struct {
    int id;
    const char *column;
    const char *text;
} kFlags[9] = {{2033, "VERB", "Verbindungsstück"},
               {2046, "SCHORN", "Schorstein"},
               {2043, "LAS_HL", "LAS"},
               {2040, "SCHACHT", "als Schacht"},
               {2041, "EROHR", "als E-Rohr"},
               {2034, "FU", "als FU"},
               {2042, "PUE", "als Überdruck"},
               {2045, "AUFSATZ", "als Aufsatz"},
               {2044, "LAS_NHL", "als LAS-geschlossen"}};
enum : size_t { kFlagLas = 2, kFlagFu = 5, kFlagPue = 6, kFlagLasClosed = 8 };

constexpr int kMaterialIds[3] = {1218, 1219, 1224};

CBauartTable *Bauart() {
    CBauartTable *t = theDatenbank.BAUART.get();
    return t && t->IsOpen() ? t : nullptr;
}
CQuerschnTable *Querschn() {
    CQuerschnTable *t = theDatenbank.QUERSCHN.get();
    return t && t->IsOpen() ? t : nullptr;
}
CHerstellTable *Herstell() {
    CHerstellTable *t = theDatenbank.HERSTELL.get();
    return t && t->IsOpen() ? t : nullptr;
}

// A number as the dialog shows it: the decimals it needs, the user's separator.
QString NumberText(double v) {
    return ToQString(ToShownDecimal(FormatTrimmedDouble(v, 0, 6)));
}
// A typed number: the user's separator or a point, and a comma too.
double ReadNumber(const QString &text) {
    CString t = FromShownDecimal(FromQString(text));
    t.Replace(',', '.');
    return StringToDouble(t);
}

bool HasCurrentRecord(const Data4 &d) {
    return !d.eof() && !d.bof() && d.recNo() >= 1 && d.recNo() <= d.recCount();
}

QLineEdit *MakeEdit(QWidget *dialog, int id, int chars) {
    auto *edit = new QLineEdit(dialog);
    SetDlgCtrlID(edit, id);
    edit->setMinimumWidth(dialog->fontMetrics().averageCharWidth() * chars);
    return edit;
}

QComboBox *MakeCombo(QWidget *dialog, int id, bool editable,
                     std::initializer_list<const char *> entries = {}) {
    auto *combo = new QComboBox(dialog);
    SetDlgCtrlID(combo, id);
    combo->setEditable(editable);
    for (const char *e : entries)
        combo->addItem(Qt8(e));
    combo->setCurrentIndex(-1);
    return combo;
}

QLabel *MakeLabel(QWidget *dialog, const char *text, int id = 0) {
    auto *label = new QLabel(Qt8(text), dialog);
    if (id)
        SetDlgCtrlID(label, id);
    return label;
}

QString EditText(QWidget *dialog, int id) {
    auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(dialog, id));
    return edit ? edit->text() : QString();
}
void SetEditText(QWidget *dialog, int id, const QString &text) {
    if (auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(dialog, id)))
        edit->setText(text);
}

// A label with a mnemonic leads to the field to its right (without one it would show the "&").
void BuddyLabels(QWidget *dialog) {
    for (QGridLayout *grid : dialog->findChildren<QGridLayout *>()) {
        for (int i = 0; i < grid->count(); ++i) {
            auto *label = qobject_cast<QLabel *>(grid->itemAt(i)->widget());
            if (!label || !label->text().contains('&'))
                continue;
            int row = 0, col = 0, rows = 0, cols = 0;
            grid->getItemPosition(i, &row, &col, &rows, &cols);
            if (QLayoutItem *next = grid->itemAtPosition(row, col + cols); next && next->widget())
                label->setBuddy(next->widget());
        }
    }
}

void SelectByData(QComboBox *combo, long data) {
    combo->setCurrentIndex(combo->findData(static_cast<qlonglong>(data)));
}

} // namespace

CDlgSchornDB::CDlgSchornDB(QWidget *parent) : CVRQDialog(1024, parent, nullptr, 1) {
    setWindowTitle(Qt8("Erfassen/pflegen Schornsteindatenbank."));
    auto *layout = new QVBoxLayout(this);
    AddSystemRows(layout);
    AddWallRows(layout);
    AddValueRows(layout);
    AddClassificationRows(layout);
    AddSizeTable(layout);
    AddRecordButtons(layout);
    BuddyLabels(this);
    ConnectControls();
}

// The system and its use.
void CDlgSchornDB::AddSystemRows(QVBoxLayout *layout) {
    auto *head = new QGridLayout;
    m_pHersteller = MakeCombo(this, kIdHersteller, true);
    m_pHersteller->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    head->addWidget(MakeLabel(this, "&Hersteller"), 0, 0);
    head->addWidget(m_pHersteller, 0, 1);
    head->addWidget(MakeLabel(this, "&Bezeichnung"), 0, 2);
    head->addWidget(MakeEdit(this, kIdBezeichnung, 40), 0, 3);
    head->setColumnStretch(3, 1);
    layout->addLayout(head);

    auto *flags = new QHBoxLayout;
    auto *use = new QGroupBox(Qt8("Verwendung als"), this);
    auto *useLayout = new QVBoxLayout(use);
    auto *props = new QGroupBox(Qt8("Einsatzmerkmale"), this);
    auto *propsLayout = new QGridLayout(props);
    for (size_t i = 0; i < m_pFlags.size(); ++i) {
        m_pFlags[i] = new QCheckBox(Qt8(kFlags[i].text), i < 3 ? use : props);
        SetDlgCtrlID(m_pFlags[i], kFlags[i].id);
        if (i < 3)
            useLayout->addWidget(m_pFlags[i]);
        else
            propsLayout->addWidget(m_pFlags[i], static_cast<int>(i - 3) % 3, static_cast<int>(i - 3) / 3);
    }
    flags->addWidget(use);
    flags->addWidget(props, 1);
    layout->addLayout(flags);
}

// The wall layers and the roughness.
void CDlgSchornDB::AddWallRows(QVBoxLayout *layout) {
    auto *wall = new QGridLayout;
    const char *layerLabels[3] = {"&Innenschale", "&2te Schicht", "&3te Schicht"};
    const int thicknessIds[3] = {kIdWangendicke, kIdDicke2, kIdDicke3};
    const char *thicknessLabels[3] = {"&Wangendicke", "Wangendicke", "Wangendicke"};
    for (int i = 0; i < 3; ++i) {
        m_pMaterial[static_cast<size_t>(i)] = MakeCombo(this, kMaterialIds[i], false);
        m_pMaterial[static_cast<size_t>(i)]->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
        wall->addWidget(MakeLabel(this, layerLabels[i]), i, 0);
        wall->addWidget(m_pMaterial[static_cast<size_t>(i)], i, 1);
        wall->addWidget(MakeLabel(this, thicknessLabels[i]), i, 2);
        wall->addWidget(MakeEdit(this, thicknessIds[i], 8), i, 3);
        wall->addWidget(MakeLabel(this, "m"), i, 4);
    }
    wall->addWidget(MakeLabel(this, "&Rauhigkeit"), 0, 5);
    wall->addWidget(MakeEdit(this, kIdRauhigkeit, 8), 0, 6);
    wall->addWidget(MakeLabel(this, "m"), 0, 7);
    wall->addWidget(MakeLabel(this, "Rauhigkeit"), 2, 5);
    wall->addWidget(MakeEdit(this, kIdRauhAussen, 8), 2, 6);
    wall->addWidget(MakeLabel(this, "m"), 2, 7);
    wall->setColumnStretch(1, 1);
    layout->addLayout(wall);
}

// The resistance, the limits and the approval.
void CDlgSchornDB::AddValueRows(QVBoxLayout *layout) {
    auto *values = new QGridLayout;
    m_pGruppe = MakeCombo(this, kIdGruppe, false, {"I", "IIa", "II", "III", "IV"});
    values->addWidget(MakeLabel(this, "WDW-&Gruppe"), 0, 0);
    values->addWidget(m_pGruppe, 0, 1);
    values->addWidget(MakeLabel(this, "-Wert"), 0, 2);
    values->addWidget(MakeEdit(this, kIdWdw, 8), 0, 3);
    // a thermal resistance: the unit was written as a transmittance
    values->addWidget(MakeLabel(this, "m²K/W"), 0, 4);
    values->addWidget(MakeLabel(this, "max. Temperatur"), 0, 5);
    values->addWidget(MakeEdit(this, kIdTmax, 6), 0, 6);
    values->addWidget(MakeLabel(this, "°C"), 0, 7);
    values->addWidget(MakeLabel(this, "Z-Nr."), 1, 0);
    values->addWidget(MakeEdit(this, kIdZNr, 12), 1, 1, 1, 2);
    values->addWidget(MakeLabel(this, "&max. Verschleifung"), 1, 3);
    values->addWidget(MakeEdit(this, kIdMaxWinkel, 6), 1, 4);
    values->addWidget(MakeLabel(this, "°"), 1, 5);
    values->addWidget(MakeLabel(this, "Gültig bis"), 1, 6);
    values->addWidget(MakeEdit(this, kIdGueltig, 10), 1, 7);
    layout->addLayout(values);
}

// The classification in its parts and as one text.
void CDlgSchornDB::AddClassificationRows(QVBoxLayout *layout) {
    auto *klass = new QGridLayout;
    klass->addWidget(MakeLabel(this, "Klass.Norm", kIdLabelKlNorm), 0, 0);
    klass->addWidget(MakeEdit(this, kIdKlNorm, 14), 0, 1, 1, 3);
    klass->addWidget(MakeLabel(this, "Klassifizierung", kIdLabelKlassi), 1, 0);
    const std::initializer_list<const char *> klassiEntries[8] = {
        {"T080", "T100", "T120", "T200", "T400", "T600"},
        {"N1", "N2", "P1", "P2", "H1", "H2"},
        {"D", "W"},
        {"1", "2", "3", "1/2"},
        {"G", "O"},
        {"00", "50", "100", "200"},
        {"R00", "R48", "R44", "R41", "R40", "R12"},
        {}};
    auto *parts = new QHBoxLayout;
    for (size_t i = 0; i < m_pKlassi.size(); ++i) {
        m_pKlassi[i] = MakeCombo(this, kIdKlassiFirst + static_cast<int>(i), true, klassiEntries[i]);
        m_pKlassi[i]->setMinimumWidth(fontMetrics().averageCharWidth() * (i == 7 ? 10 : 7));
        parts->addWidget(m_pKlassi[i], i == 7 ? 2 : 1);
    }
    klass->addLayout(parts, 1, 1, 1, 3);
    klass->addWidget(MakeLabel(this, "&Klassifizierung"), 2, 0);
    klass->addWidget(MakeEdit(this, kIdKlassi, 30), 2, 1);
    klass->addWidget(MakeLabel(this, "&CE-Nr.", kIdLabelCeNr), 2, 2);
    klass->addWidget(MakeEdit(this, kIdCeNr, 14), 2, 3);
    klass->setColumnStretch(1, 1);
    layout->addLayout(klass);
}

// The cross-sections with their buttons.
void CDlgSchornDB::AddSizeTable(QVBoxLayout *layout) {
    auto *sizes = new QGroupBox(Qt8("Querschnittstabelle"), this);
    auto *sizesLayout = new QGridLayout(sizes);
    const std::initializer_list<const char *> shapes = {"rund", "quadratsich", "rechteckig", "oval"};
    m_pQForm = MakeCombo(this, kIdQForm, false, shapes);
    m_pQFormSchacht = MakeCombo(this, kIdQFormSchacht, false, shapes);
    sizesLayout->addWidget(MakeLabel(this, "&Querschnittsform"), 0, 0);
    sizesLayout->addWidget(m_pQForm, 0, 1);
    sizesLayout->addWidget(MakeLabel(this, "- Schacht"), 1, 0);
    sizesLayout->addWidget(m_pQFormSchacht, 1, 1);
    m_pRows = new CTabListBox(sizes);
    SetDlgCtrlID(m_pRows, kIdRows);
    m_pRows->setMinimumHeight(fontMetrics().height() * 6);
    sizesLayout->addWidget(m_pRows, 0, 2, 4, 1);
    sizesLayout->setColumnStretch(2, 1);
    auto *rowButtons = new QVBoxLayout;
    for (const auto &[id, text] : {std::pair{kIdAddRow, "Hin&zu"}, std::pair{kIdDeleteRow, "L&öschen"},
                                   std::pair{kIdClearRows, "Leeren"}})
        rowButtons->addWidget(MakeButton(id, Qt8(text)));
    rowButtons->addStretch();
    sizesLayout->addLayout(rowButtons, 0, 3, 4, 1);
    layout->addWidget(sizes, 1);
}

// Browsing, the record buttons and "Fertig".
void CDlgSchornDB::AddRecordButtons(QVBoxLayout *layout) {
    auto *records = new QHBoxLayout;
    for (const auto &[id, text] : {std::pair{kIdFirst, "|<"}, std::pair{kSchornIdPrevious, "<"},
                                   std::pair{kSchornIdNext, ">"}, std::pair{kIdLast, ">|"}}) {
        QPushButton *b = MakeButton(id, Qt8(text));
        b->setMaximumWidth(fontMetrics().averageCharWidth() * 6);
        records->addWidget(b);
    }
    records->addWidget(MakeEdit(this, kIdGoSysNr, 7));
    records->addWidget(MakeButton(kIdGo, Qt8("G&o")));
    records->addStretch();
    for (const auto &[id, text] : {std::pair{kSchornIdNew, "&Neu"}, std::pair{kIdSave, "&Speichern"},
                                   std::pair{kSchornIdDelete, "&Löschen"}, std::pair{kIdCopy, "C&opy"}})
        records->addWidget(MakeButton(id, Qt8(text)));
    QPushButton *done = MakeButton(1, Qt8("Fertig"));
    done->setDefault(true);
    records->addWidget(done);
    layout->addLayout(records);
}

// The rules between the controls: materials, air-flue flags, group and resistance, classes.
void CDlgSchornDB::ConnectControls() {
    connect(m_pHersteller, qOverload<int>(&QComboBox::activated), this,
            [this](int) { OnManufacturerChosen(); });
    for (size_t i = 0; i < 3; ++i)
        connect(m_pMaterial[i], qOverload<int>(&QComboBox::activated), this, [this, i](int) {
            const QVariant data = m_pMaterial[i]->currentData();
            m_Material[i] = data.isValid() ? static_cast<int>(-data.toLongLong()) : -1;
        });
    connect(m_pFlags[kFlagLas], &QCheckBox::clicked, this, [this] { ApplyAirFlueRule(true); });
    connect(m_pFlags[kFlagLasClosed], &QCheckBox::clicked, this, [this] { ApplyAirFlueRule(true); });
    connect(m_pGruppe, qOverload<int>(&QComboBox::activated), this, [this](int) { OnGroupChosen(); });
    connect(static_cast<QLineEdit *>(GetDlgItem(this, kIdWdw)), &QLineEdit::editingFinished, this,
            [this] { OnResistanceLeft(); });
    connect(m_pKlassi[6], &QComboBox::editTextChanged, this,
            [this](const QString &) { OnResistanceClassTyped(); });
    connect(static_cast<QLineEdit *>(GetDlgItem(this, kIdTmax)), &QLineEdit::editingFinished, this,
            [this] { OnTemperatureLeft(); });
    connect(m_pKlassi[0], &QComboBox::editTextChanged, this,
            [this](const QString &) { OnTemperatureClassChosen(); });
    connect(m_pFlags[kFlagFu], &QCheckBox::clicked, this, [this] { OnWetClicked(); });
    connect(m_pKlassi[2], &QComboBox::editTextChanged, this, [this](const QString &) { OnWetClassChosen(); });
    connect(m_pFlags[kFlagPue], &QCheckBox::clicked, this, [this] { OnOverpressureClicked(); });
    connect(m_pKlassi[1], &QComboBox::editTextChanged, this,
            [this](const QString &) { OnPressureClassChosen(); });
}

CDlgSchornDB::~CDlgSchornDB() {
    // Between the dialog's walks the tables are in their usual order, with the records it
    // deleted removed.
    if (CBauartTable *t = Bauart()) {
        t->Data().select(t->tagPRIMARY);
        t->Data().pack();
    }
    if (CQuerschnTable *q = Querschn()) {
        q->Data().select(q->tagPRIMARY);
        q->Data().pack();
    }
    if (CHerstellTable *h = Herstell())
        h->Data().pack();
}

bool CDlgSchornDB::HasKlassi() const {
    CBauartTable *t = Bauart();
    return t && t->KLASSI.isValid();
}

// ---------------------------------------------------------------- opening

bool CDlgSchornDB::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    if (!HasKlassi()) {
        for (int id : {kIdLabelCeNr, kIdLabelKlassi, kIdLabelKlNorm, kIdCeNr, kIdKlNorm})
            GetDlgItem(this, id)->hide();
    }
    FillManufacturers();
    if (CBauartTable *t = Bauart()) {
        Data4 &d = t->Data();
        for (int rc = d.top(); rc == r4success && !d.eof(); rc = d.skip(1))
            m_nMaxSysNr = std::max(m_nMaxSysNr, static_cast<long>(t->SYSNR.getLong()));
    }
    if (CQuerschnTable *q = Querschn())
        q->Data().select(q->tagK_SYS);
    FillMaterials();
    m_nHnr = 0;
    ShowFirstOfManufacturer();
    return result;
}

void CDlgSchornDB::FillManufacturers() {
    m_pHersteller->clear();
    CHerstellTable *h = Herstell();
    if (!h)
        return;
    Data4 &d = h->Data();
    d.select(h->tagKEY_V);
    for (int rc = d.seek(2.0); rc == r4success && !d.eof() && h->VONWAS.getInt() == 2; rc = d.skip(1)) {
        if (d.deleted())
            continue;
        const int hnr = h->HNR.getInt();
        m_pHersteller->addItem(ToQString(ReadFieldTrimmed(h->HERSTELLER)), hnr);
        m_nMaxHnr = std::max(m_nMaxHnr, hnr);
    }
    d.select(h->tagPRIMARY);
    m_nMaxHnr = std::max(m_nMaxHnr, 500);
    m_pHersteller->setCurrentIndex(-1);
}

void CDlgSchornDB::FillMaterials() {
    CMaterialTable *m = theDatenbank.MATERIAL.get();
    if (!m || !m->IsOpen())
        return;
    CComboItemList list;
    m->FillComboBox(list, 0xFFFF, false, false);
    for (QComboBox *combo : m_pMaterial) {
        combo->clear();
        for (int k = 0; k < list.GetCount(); ++k)
            combo->addItem(ToQString(list.GetLBText(k)), static_cast<qlonglong>(list.GetItemData(k)));
        combo->setCurrentIndex(-1);
    }
}

void CDlgSchornDB::SelectManufacturer(int hnr) {
    SelectByData(m_pHersteller, hnr);
}

// ---------------------------------------------------------------- the controls

bool CDlgSchornDB::UpdateData(bool save) {
    struct Text {
        int id;
        CString *value;
    };
    const Text texts[] = {{kIdBezeichnung, &m_strBezeichnung}, {kIdZNr, &m_strZNr},
                          {kIdGueltig, &m_strGueltig},         {kIdKlNorm, &m_strKlNorm},
                          {kIdKlassi, &m_strKlassi},           {kIdCeNr, &m_strCeNr}};
    struct Number {
        int id;
        double *value;
    };
    const Number numbers[] = {{kIdWangendicke, &m_dWangendicke},
                              {kIdDicke2, &m_Dicke[1]},
                              {kIdDicke3, &m_Dicke[2]},
                              {kIdRauhigkeit, &m_dRauhigkeit},
                              {kIdRauhAussen, &m_dRauhAussen},
                              {kIdWdw, &m_dWdw},
                              {kIdTmax, &m_dTmax},
                              {kIdMaxWinkel, &m_dMaxWinkel}};
    if (save) {
        m_strHersteller = FromQString(m_pHersteller->currentText()).Trim();
        for (const Text &t : texts)
            *t.value = FromQString(EditText(this, t.id));
        for (const Number &n : numbers)
            *n.value = ReadNumber(EditText(this, n.id));
        for (size_t i = 0; i < m_Flags.size(); ++i)
            m_Flags[i] = m_pFlags[i]->isChecked();
        for (size_t i = 0; i < m_Klassi.size(); ++i)
            m_Klassi[i] = FromQString(m_pKlassi[i]->currentText());
        m_nWdwGruppe = m_pGruppe->currentIndex();
        m_nQForm = m_pQForm->currentIndex();
        m_nQFormSchacht = m_pQFormSchacht->currentIndex();
        m_nGoSysNr = static_cast<int>(ReadNumber(EditText(this, kIdGoSysNr)));
        return true;
    }
    m_pHersteller->setEditText(ToQString(m_strHersteller));
    for (const Text &t : texts)
        SetEditText(this, t.id, ToQString(*t.value));
    for (const Number &n : numbers)
        SetEditText(this, n.id, NumberText(*n.value));
    for (size_t i = 0; i < m_Flags.size(); ++i)
        m_pFlags[i]->setChecked(m_Flags[i]);
    for (size_t i = 0; i < m_Klassi.size(); ++i) {
        const QSignalBlocker quiet(m_pKlassi[i]);
        m_pKlassi[i]->setEditText(ToQString(m_Klassi[i]));
    }
    for (size_t i = 0; i < m_Material.size(); ++i)
        SelectByData(m_pMaterial[i], -m_Material[i]);
    m_pGruppe->setCurrentIndex(m_nWdwGruppe);
    m_pQForm->setCurrentIndex(m_nQForm);
    m_pQFormSchacht->setCurrentIndex(m_nQFormSchacht);
    SetEditText(this, kIdGoSysNr, QString::number(m_nSysNr));
    return true;
}

// ---------------------------------------------------------------- records

void CDlgSchornDB::ShowFirstOfManufacturer() {
    CBauartTable *t = Bauart();
    if (!t)
        return;
    Data4 &d = t->Data();
    d.select(t->tagPRIMARY);
    if (d.seek(static_cast<double>(m_nHnr)) == r4success) {
        LoadRecord();
        return;
    }
    // A manufacturer without systems: empty fields that a save stores as his first system,
    // rather than another manufacturer's system to be overwritten.
    const int hnr = m_nHnr;
    const CString name = m_strHersteller;
    m_nRecNo = 0;
    m_strBezeichnung.Empty();
    m_Flags.fill(false);
    m_Material = {-1, -1, -1};
    m_Dicke = {0.0, 0.0, 0.0};
    m_dWangendicke = m_dRauhigkeit = m_dRauhAussen = m_dWdw = m_dTmax = m_dMaxWinkel = 0.0;
    m_nWdwGruppe = -1;
    m_strZNr.Empty();
    m_strGueltig.Empty();
    m_strKlNorm.Empty();
    m_strKlassi.Empty();
    m_strCeNr.Empty();
    m_Klassi = ParseKlassi(CString());
    m_nQForm = m_nQFormSchacht = -1;
    m_pRows->clear();
    m_nSysNr = 0;
    m_bNeu = 1;
    GetDlgItem(this, kSchornIdNew)->setEnabled(false);
    m_nHnr = hnr;
    m_strHersteller = name;
    UpdateData(false);
    ApplyAirFlueRule(false);
}

void CDlgSchornDB::OnFirst() {
    ShowFirstOfManufacturer();
}

void CDlgSchornDB::OnNext() {
    StepRecord(1);
}

void CDlgSchornDB::OnPrevious() {
    StepRecord(-1);
}

void CDlgSchornDB::StepRecord(int direction) {
    CBauartTable *t = Bauart();
    if (!t)
        return;
    Data4 &d = t->Data();
    if (m_nRecNo > 0)
        d.go(m_nRecNo);
    d.select(t->tagPRIMARY);
    // past the end the last record, before the first the first
    if (d.skip(direction) != r4success || d.eof() || d.bof())
        direction > 0 ? d.bottom() : d.top();
    if (HasCurrentRecord(d))
        LoadRecord();
}

void CDlgSchornDB::OnLast() {
    CBauartTable *t = Bauart();
    if (!t)
        return;
    t->Data().select(t->tagPRIMARY);
    if (t->Data().bottom() == r4success && HasCurrentRecord(t->Data()))
        LoadRecord();
}

void CDlgSchornDB::OnGo() {
    UpdateData(true);
    CBauartTable *t = Bauart();
    if (!t)
        return;
    t->SetQuery(Cond4::number("SYSNR", Cond4::Eq, m_nGoSysNr));
    if (t->Relation().top() != r4success || !HasCurrentRecord(t->Data())) {
        AfxMessageBox(CString("Systemnummer nicht vorhanden"));
        return;
    }
    LoadRecord();
}

void CDlgSchornDB::OnManufacturerChosen() {
    UpdateData(true);
    CHerstellTable *h = Herstell();
    if (!h)
        return;
    // the name is a value of the query, whatever characters it holds
    h->SetQuery(Cond4::text("HERSTELLER", Cond4::Eq, DbText(m_strHersteller)) &&
                Cond4::number("VONWAS", Cond4::Eq, 2));
    if (h->Relation().top() != r4success)
        return;
    m_nHnr = h->HNR.getInt();
    ShowFirstOfManufacturer();
}

void CDlgSchornDB::LoadRecord() {
    CBauartTable *t = Bauart();
    if (!t)
        return;
    Data4 &d = t->Data();
    // a record shown is saved in its place, also after the empty fields of a manufacturer
    // without systems
    m_bNeu = 0;
    GetDlgItem(this, kSchornIdNew)->setEnabled(true);
    m_nRecNo = d.recNo();
    m_nHnr = t->HERSTELLER.getInt();
    m_nSysNr = t->SYSNR.getLong();
    m_strBezeichnung = ReadFieldTrimmed(t->BEZEICHNUN);
    for (size_t i = 0; i < m_Flags.size(); ++i)
        m_Flags[i] = Field4(d, kFlags[i].column).getTrue();
    m_Material = {t->S1.getInt(), t->S2.getInt(), t->S3.getInt()};
    m_Dicke = {t->W1.getDouble(), t->W2.getDouble(), t->W3.getDouble()};
    m_dWangendicke = m_Material[1] < 0 ? t->WA.getDouble() : t->W1.getDouble();
    m_dRauhigkeit = t->RAUHIGKEIT.getDouble();
    m_dRauhAussen = t->RAUSEN.getDouble();
    m_dWdw = t->WDW.getDouble();
    m_nWdwGruppe = t->WDWGRUPPE.getInt();
    if (m_nWdwGruppe < 0 || m_nWdwGruppe > 4)
        m_nWdwGruppe = -1;
    m_dTmax = t->TMAX.getDouble();
    m_strZNr = ReadFieldTrimmed(t->ZNR);
    m_dMaxWinkel = t->MAXWINKEL.getDouble();
    m_strGueltig = ReadFieldTrimmed(t->GUELTIG);
    m_strKlassi = ReadFieldTrimmed(t->KLASSI);
    m_strCeNr = ReadFieldTrimmed(t->CENR);
    m_strKlNorm = ReadFieldTrimmed(t->KLNORM);
    m_Klassi = ParseKlassi(m_strKlassi);

    m_pRows->clear();
    m_nQForm = m_nQFormSchacht = -1;
    if (CQuerschnTable *q = Querschn()) {
        Data4 &qd = q->Data();
        qd.select(q->tagK_SYS);
        const CString key = CString::Formatted("%5ld", m_nSysNr);
        for (int rc = qd.seek(key.view()); rc == r4success; rc = qd.seekNext(key.view())) {
            if (qd.deleted())
                continue;
            QuerschnRow r;
            r.qform = q->QFORM.getInt();
            r.qformS = q->QFORM_S.getInt();
            r.weite1 = q->WEITE1.getDouble();
            r.weite2 = q->WEITE2.getDouble();
            r.wa = q->WA.getDouble();
            r.w1s = q->W1_S.getDouble();
            r.w2s = q->W2_S.getDouble();
            r.waS = q->WA_S.getDouble();
            m_nQForm = r.qform;
            m_nQFormSchacht = r.qformS;
            m_pRows->AddString(FormatRow(r));
        }
    }
    m_strHersteller.Empty();
    const int found = m_pHersteller->findData(m_nHnr);
    if (found >= 0)
        m_strHersteller = FromQString(m_pHersteller->itemText(found));
    UpdateData(false);
    SelectManufacturer(m_nHnr);
    const bool free = m_Klassi[0].Left(1) == "-";
    GetDlgItem(this, kIdKlassi)->setEnabled(free || !HasKlassi());
    ApplyAirFlueRule(false);
}

int CDlgSchornDB::StoreHersteller() {
    CHerstellTable *h = Herstell();
    if (m_strHersteller.IsEmpty() || !h)
        return 0;
    if (m_pHersteller->findText(ToQString(m_strHersteller), Qt::MatchFixedString | Qt::MatchCaseSensitive) <
        0) {
        const int hnr = ++m_nMaxHnr;
        Data4 &d = h->Data();
        d.appendBlank();
        AssignFieldString(h->HERSTELLER, m_strHersteller);
        h->VONWAS.assignLong(2);
        h->HNR.assignLong(hnr);
        d.flush();
        m_pHersteller->addItem(ToQString(m_strHersteller), hnr);
        SelectManufacturer(hnr);
        return hnr;
    }
    // the name is a value of the query: a chimney-system manufacturer of exactly that name
    h->SetQuery(Cond4::text("HERSTELLER", Cond4::Eq, DbText(m_strHersteller)) &&
                Cond4::number("VONWAS", Cond4::Eq, 2));
    return h->Relation().top() == r4success ? h->HNR.getInt() : 0;
}

void CDlgSchornDB::SaveRecord() {
    CBauartTable *t = Bauart();
    if (!t)
        return;
    UpdateData(true);
    Data4 &d = t->Data();
    if (m_bNeu) {
        m_bNeu = 0;
        GetDlgItem(this, kSchornIdNew)->setEnabled(true);
        m_nSysNr = ++m_nMaxSysNr;
        if (d.appendBlank() != r4success)
            return;
        m_nRecNo = d.recNo();
    } else if (m_nRecNo <= 0 || d.go(m_nRecNo) != r4success) {
        return;
    }
    m_nHnr = StoreHersteller();
    t->HERSTELLER.assignLong(m_nHnr);
    AssignFieldString(t->BEZEICHNUN, m_strBezeichnung);
    t->W1.assignDouble(m_dWangendicke);
    t->S1.assignLong(m_Material[0]);
    t->WDW.assignDouble(m_dWdw);
    t->WDWGRUPPE.assignLong(m_nWdwGruppe < 0 ? GroupOfResistance(m_dWdw) : m_nWdwGruppe);
    t->RAUHIGKEIT.assignDouble(m_dRauhigkeit);
    AssignFieldString(t->ZNR, m_strZNr);
    t->TMAX.assignDouble(m_dTmax);
    t->MAXWINKEL.assignDouble(m_dMaxWinkel);
    t->S2.assignLong(m_Material[1]);
    t->S3.assignLong(m_Material[2]);
    t->W2.assignDouble(m_Dicke[1]);
    t->W3.assignDouble(m_Dicke[2]);
    t->RAUSEN.assignDouble(m_dRauhAussen);
    t->RSCHACHT.assignDouble(m_dRauhAussen);
    t->WA.assignDouble(m_Material[1] < 0 ? m_dWangendicke : m_dWangendicke + m_Dicke[1] + m_Dicke[2]);
    for (size_t i = 0; i < m_Flags.size(); ++i) {
        Field4 flag(d, kFlags[i].column);
        flag.assign(m_Flags[i] ? "T" : "F");
    }
    t->SYSNR.assignLong(m_nSysNr);
    AssignFieldString(t->GUELTIG, m_strGueltig);
    if (m_Klassi[0].Left(1) == "T") {
        m_strKlassi = ComposeKlassi(m_Klassi);
        SetEditText(this, kIdKlassi, ToQString(m_strKlassi));
    }
    if (HasKlassi()) {
        AssignFieldString(t->KLASSI, m_strKlassi);
        AssignFieldString(t->CENR, m_strCeNr);
        AssignFieldString(t->KLNORM, m_strKlNorm);
    }
    d.flush();
    SaveQuerschnitte();
    SetEditText(this, kIdGoSysNr, QString::number(m_nSysNr));
}

void CDlgSchornDB::SaveQuerschnitte() {
    CQuerschnTable *q = Querschn();
    if (!q)
        return;
    Data4 &qd = q->Data();
    qd.select(q->tagK_SYS);
    const CString key = CString::Formatted("%5ld", m_nSysNr);
    for (int rc = qd.seek(key.view()); rc == r4success; rc = qd.seekNext(key.view()))
        qd.deleteRec();
    for (const CString &text : m_pRows->Texts()) {
        QuerschnRow r = ParseRow(text, m_dWangendicke, m_Dicke[2]);
        if (qd.appendBlank() != r4success)
            break;
        // every row has the shapes chosen in the two lists
        q->QFORM.assignLong(m_nQForm);
        q->QFORM_S.assignLong(m_nQFormSchacht);
        q->SYSNR.assignLong(m_nSysNr);
        q->WEITE1.assignDouble(r.weite1);
        q->WEITE2.assignDouble(r.weite2);
        q->WA.assignDouble(r.wa);
        q->W1_S.assignDouble(r.w1s);
        q->W2_S.assignDouble(r.w2s);
        q->WA_S.assignDouble(r.waS);
    }
    qd.flush();
    qd.pack();
    qd.select(q->tagK_SYS);
}

void CDlgSchornDB::OnNew() {
    m_bNeu = 1;
    if (AfxMessageBox(CString("Werte zurücksetzen ?"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        UpdateData(true);
        m_Flags.fill(false);
        m_strBezeichnung.Empty();
        m_dWangendicke = m_dWdw = m_dRauhigkeit = m_dRauhAussen = m_dTmax = 0.0;
        m_nWdwGruppe = -1;
        m_Dicke[1] = m_Dicke[2] = 0.0;
        m_strZNr.Empty();
        m_strKlassi.Empty();
        m_strCeNr.Empty();
        m_strKlNorm.Empty();
        m_Material = {-1, -1, -1};
        m_nQForm = m_nQFormSchacht = -1;
        UpdateData(false);
    }
    for (QComboBox *combo : m_pMaterial)
        combo->setCurrentIndex(-1);
    GetDlgItem(this, kSchornIdNew)->setEnabled(false);
}

void CDlgSchornDB::OnDelete() {
    CBauartTable *t = Bauart();
    if (!t || m_nRecNo <= 0)
        return;
    if (CQuerschnTable *q = Querschn()) {
        Data4 &qd = q->Data();
        qd.select(q->tagK_SYS);
        const CString key = CString::Formatted("%5ld", m_nSysNr);
        for (int rc = qd.seek(key.view()); rc == r4success; rc = qd.seekNext(key.view()))
            qd.deleteRec();
        qd.flush();
        qd.pack();
        qd.select(q->tagK_SYS);
    }
    Data4 &d = t->Data();
    if (d.go(m_nRecNo) == r4success) {
        d.deleteRec();
        d.flush();
        d.pack();
    }
    m_nRecNo = 0;
    ShowFirstOfManufacturer();
}

void CDlgSchornDB::OnCopy() {
    CBauartTable *t = Bauart();
    if (!t || m_nRecNo <= 0)
        return;
    Data4 &d = t->Data();
    if (d.go(m_nRecNo) != r4success)
        return;
    std::vector<std::string> fields;
    for (int j = 1; j <= d.numFields(); ++j) {
        Field4 f;
        f.initNumber(d, j);
        fields.emplace_back(f.type() == 'M' ? f.memoStr() : f.str());
    }
    if (d.appendBlank() != r4success)
        return;
    for (int j = 1; j <= d.numFields(); ++j) {
        Field4 f;
        f.initNumber(d, j);
        if (f.type() == 'M')
            f.memoAssign(fields[static_cast<size_t>(j - 1)]);
        else
            f.assign(fields[static_cast<size_t>(j - 1)]);
    }
    m_nSysNr = ++m_nMaxSysNr;
    t->SYSNR.assignLong(m_nSysNr);
    d.flush();
    d.reindex();
    d.select(t->tagPRIMARY);
    m_nRecNo = d.recNo();
    SetEditText(this, kIdGoSysNr, QString::number(m_nSysNr));
}

// ---------------------------------------------------------------- cross-section rows

int CDlgSchornDB::RunSizeEntry(const CString &letter, CString &text) {
    CDlgInnTHin entry(this);
    entry.m_strBuchstabe = letter;
    entry.m_bPlainSeparator = 1;
    const int r = entry.DoModal();
    text = entry.m_strErgebnis;
    return r;
}

void CDlgSchornDB::OnAddRow() {
    UpdateData(true);
    auto letter = [](int shape) {
        return CString(shape < 0 ? "*" : shape == 0 ? "R*" : shape == 1 ? "Q*" : "O*");
    };
    CString row;
    if (RunSizeEntry(letter(m_nQForm), row) != 1)
        return;
    row.Replace(',', '.');
    if (m_nQFormSchacht >= 0) {
        CString shaft;
        // an empty shaft size adds no empty parentheses
        if (RunSizeEntry(letter(m_nQFormSchacht), shaft) == 1 && !shaft.Trim().IsEmpty()) {
            shaft.Replace(',', '.');
            row += " (" + shaft + ")";
        }
    }
    m_pRows->AddString(row);
}

// ---------------------------------------------------------------- dependent fields

void CDlgSchornDB::ApplyAirFlueRule(bool clearDisabled) {
    const bool las = m_pFlags[kFlagLas]->isChecked();
    if (!las)
        m_pFlags[kFlagLasClosed]->setChecked(false);
    m_pFlags[kFlagLasClosed]->setEnabled(las);
    bool enable = las || m_pFlags[kFlagLasClosed]->isChecked();
    // A loaded system that has further layers without being an air-flue system keeps them:
    // only the user's switching the air flue off clears them.
    if (!clearDisabled)
        enable = enable || m_Material[1] >= 0 || m_Material[2] >= 0;
    for (QWidget *w : {static_cast<QWidget *>(m_pMaterial[1]), static_cast<QWidget *>(m_pMaterial[2]),
                       GetDlgItem(this, kIdDicke2), GetDlgItem(this, kIdDicke3),
                       GetDlgItem(this, kIdRauhAussen), static_cast<QWidget *>(m_pQFormSchacht)})
        w->setEnabled(enable);
    if (enable || !clearDisabled)
        return;
    UpdateData(true);
    m_Dicke[1] = m_Dicke[2] = 0.0;
    m_dRauhAussen = 0.0;
    m_Material[1] = m_Material[2] = -1;
    m_nQFormSchacht = -1;
    UpdateData(false);
}

void CDlgSchornDB::OnGroupChosen() {
    m_nWdwGruppe = m_pGruppe->currentIndex();
    m_dWdw = ResistanceOfGroup(m_nWdwGruppe);
    SetEditText(this, kIdWdw, NumberText(m_dWdw));
}

void CDlgSchornDB::OnResistanceLeft() {
    m_dWdw = ReadNumber(EditText(this, kIdWdw));
    const QSignalBlocker quiet(m_pKlassi[6]);
    m_pKlassi[6]->setEditText(ToQString(ResistanceClass(m_dWdw)));
    m_nWdwGruppe = GroupOfResistance(m_dWdw);
    m_pGruppe->setCurrentIndex(m_nWdwGruppe);
}

void CDlgSchornDB::OnResistanceClassTyped() {
    double wdw = 0.0;
    if (!ResistanceOfClass(FromQString(m_pKlassi[6]->currentText()), &wdw))
        return;
    m_dWdw = wdw;
    SetEditText(this, kIdWdw, NumberText(m_dWdw));
    m_nWdwGruppe = GroupOfResistance(m_dWdw);
    m_pGruppe->setCurrentIndex(m_nWdwGruppe);
}

void CDlgSchornDB::OnTemperatureLeft() {
    m_dTmax = ReadNumber(EditText(this, kIdTmax));
    const QSignalBlocker quiet(m_pKlassi[0]);
    m_pKlassi[0]->setEditText(ToQString(CString::Formatted("T%03ld", std::lround(m_dTmax))));
    GetDlgItem(this, kIdKlassi)->setEnabled(!HasKlassi());
}

void CDlgSchornDB::OnTemperatureClassChosen() {
    const CString text = FromQString(m_pKlassi[0]->currentText());
    if (text.GetLength() > 1 && text[0] == 'T') {
        m_dTmax = StringToDouble(text.Mid(1));
        SetEditText(this, kIdTmax, NumberText(m_dTmax));
    }
    GetDlgItem(this, kIdKlassi)->setEnabled(text.Left(1) == "-" || !HasKlassi());
}

void CDlgSchornDB::OnWetClicked() {
    const QSignalBlocker quiet(m_pKlassi[2]);
    m_pKlassi[2]->setEditText(m_pFlags[kFlagFu]->isChecked() ? QStringLiteral("W") : QStringLiteral("D"));
}

void CDlgSchornDB::OnWetClassChosen() {
    m_pFlags[kFlagFu]->setChecked(m_pKlassi[2]->currentText() == QStringLiteral("W"));
}

void CDlgSchornDB::OnOverpressureClicked() {
    const QSignalBlocker quiet(m_pKlassi[1]);
    m_pKlassi[1]->setEditText(m_pFlags[kFlagPue]->isChecked() ? QStringLiteral("P1") : QStringLiteral("N1"));
}

void CDlgSchornDB::OnPressureClassChosen() {
    const QString text = m_pKlassi[1]->currentText();
    m_pFlags[kFlagPue]->setChecked(!text.isEmpty() && !text.startsWith(QLatin1Char('N')));
}

// ---------------------------------------------------------------- commands

bool CDlgSchornDB::OnCommand(int id) {
    switch (id) {
    case kIdFirst:
        OnFirst();
        return true;
    case kSchornIdPrevious:
        OnPrevious();
        return true;
    case kSchornIdNext:
        OnNext();
        return true;
    case kIdLast:
        OnLast();
        return true;
    case kIdGo:
        OnGo();
        return true;
    case kSchornIdNew:
        OnNew();
        return true;
    case kIdSave:
        SaveRecord();
        return true;
    case kIdCopy:
        OnCopy();
        return true;
    case kIdAddRow:
        OnAddRow();
        return true;
    case kIdDeleteRow:
        if (m_pRows->GetCurSel() >= 0)
            m_pRows->DeleteString(m_pRows->GetCurSel());
        return true;
    case kIdClearRows:
        m_pRows->clear();
        return true;
    default:
        return false;
    }
}

LRESULT CDlgSchornDB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // button 3 is "&Löschen" here, not the dialogs' "back"
    if (message == WM_COMMAND && (wParam & 0xFFFF) == kSchornIdDelete) {
        OnDelete();
        return 1;
    }
    return CVRQDialog::WindowProc(message, wParam, lParam);
}

void CDlgSchornDB::OnOK() {
    done(1);
}
