#include "pages/CDlgGrunddaten.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dbdialogs/CDlgOrteSearch.h"
#include "model/CAufBauE.h"
#include "model/CGrunddaten.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/xbase/Data4.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CDatenbank.h"
#include "values/CPlzOrtTable.h"

namespace orvui {

namespace {

enum : int {
    kGroupSite = 1274,
    kGroupConstants = 1275,
    kGroupOutside = 1276,
    kGroupAmbient = 1277,
    kGrunddatenHeight = 1064,
    kSafety = 1068,
    kCorrection = 1069,
    kOutside = 1072,
    kOutsideNeb = 1074,
    kOutsideNebUnit = 1075,
    kOutsideLabel = 1431,
    kOutsideNebLabel = 1088,
    kCaseCombo = 1685,
    kGrunddatenPicture = 1641,
    // the seven case fields, in the order of the case values
    kOutlet = 1077,
    kOutletWet = 1092,
    kOutdoors = 1078,
    kOutdoorsUnit = 1082,
    kCold = 1079,
    kColdLong = 1090,
    kColdLongUnit = 1091,
    kGrunddatenWarm = 1080,
    kRoom = 1085,
    // labels and notes of the case fields
    kOutdoorsLabel = 1687,
    kOutdoorsAsOutlet = 1686,
    kOutdoorsNote = 1688,
    kOutletLabel = 1689,
    kOutletWetLabel = 1690,
    kColdLabel = 1691,
    kColdLongLabel = 1692,
    kColdLongNote = 1693,
};
constexpr int kCaseEdits[7] = {kOutlet, kOutletWet, kOutdoors, kCold, kColdLong, kGrunddatenWarm, kRoom};
constexpr long kPictureNumber = 40;
constexpr UINT kGrunddatenHelpContext = 117;

// The labels of the case fields by case (strings), see ShowCaseFields.
struct CaseTexts {
    unsigned outdoors, outlet, outletWet, cold;
};
constexpr CaseTexts kCaseTexts[3] = {
    {10745, 10746, 10747, 10752},
    {10748, 10750, 10751, 10753},
    {10748, 10746, 10747, 10753},
};
constexpr unsigned kNoteLongSection = 10749; // "(für L>5m entsprechend Temperatur Mündung)"

void SetText(QWidget *page, int id, unsigned stringId) {
    QWidget *w = GetDlgItem(page, id);
    if (!w)
        return;
    SetWindowText(w, LoadStringId(stringId));
    // a label of a read-only field shows no underlined letter, also in its new text
    auto *label = qobject_cast<QLabel *>(w);
    auto *field = label ? dynamic_cast<CParsedEdit *>(label->buddy()) : nullptr;
    if (field && field->isReadOnly())
        field->SetReadOnlyState(true);
}

} // namespace

CDlgGrunddaten::CDlgGrunddaten(Data &data)
    : COrvDialog(kTemplateId, nullptr, &data.GetGrunddaten(), 0), m_Data(data) {
    for (int id : {kGroupSite, kGroupConstants, kGroupOutside, kGroupAmbient})
        AddBlueTextId(id);
    m_nHelpContext = kGrunddatenHelpContext;
    BuildControls();
    SetPicture(kGrunddatenPicture, kPictureNumber);
}

CDlgGrunddaten::~CDlgGrunddaten() = default;

CGrunddaten &CDlgGrunddaten::GetCopy() const {
    return m_Data.GetGrunddaten();
}

void CDlgGrunddaten::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);

    // the site and the constants side by side
    auto *top = new QHBoxLayout;
    QGridLayout *grid = nullptr;
    QGroupBox *site = MakeGroup(this, kGroupSite, "Aufstellort", &grid);
    AddFieldRow(grid, 0, 0, "geodätische &Höhe", kGrunddatenHeight, 1065);
    grid->setRowStretch(1, 1);
    top->addWidget(site);
    QGroupBox *constants = MakeGroup(this, kGroupConstants, "Konstanten", &grid);
    FieldRow r = AddFieldRow(grid, 0, 0, "&Strömungstechnische Sicherheitzszahl", kSafety, -1);
    r.label->setWordWrap(true);
    r = AddFieldRow(grid, 1, 0, "&Korrekturfaktor für fehlende Beharrung", kCorrection, -1);
    r.label->setWordWrap(true);
    grid->setColumnStretch(0, 1);
    top->addWidget(constants, 1);
    page->addLayout(top);

    // the outside air temperatures beside the picture of the temperature zones
    auto *middle = new QHBoxLayout;
    QGroupBox *outside = MakeGroup(this, kGroupOutside, "Außenlufttemperatur", &grid);
    AddFieldRow(grid, 0, kOutsideLabel, "&Außenlufttemperatur", kOutside, 1073);
    AddFieldRow(grid, 1, kOutsideNebLabel, "Außenlufttemperatur &Nebenluft", kOutsideNeb, kOutsideNebUnit);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
    middle->addWidget(outside, 1);
    middle->addWidget(MakePictureFrame(this, kGrunddatenPicture, QSize(136, 102)));
    page->addLayout(middle);

    // the ambient temperatures of the chosen kind of section ventilation
    QGroupBox *ambient = MakeGroup(this, kGroupAmbient, "Umgebungslufttemperaturen anpassen", &grid);
    m_pCase = new QComboBox(ambient);
    SetDlgCtrlID(m_pCase, kCaseCombo);
    grid->addWidget(m_pCase, 0, 0, 1, 4);
    AddFieldRow(grid, 1, kOutletLabel, "- &Mündung", kOutlet, 1081);
    AddFieldRow(grid, 2, kOutletWetLabel, "- Mündung (feucht)", kOutletWet, 1093);
    AddFieldRow(grid, 3, kOutdoorsLabel, "- im &Freien (L<=5m)", kOutdoors, kOutdoorsUnit);
    // the note shown in place of the outdoors field, and the one beside it
    grid->addWidget(MakeStatic(ambient, kOutdoorsAsOutlet, Qt8("(Temperatur entsprechend Mündung)")), 3, 1, 1,
                    3);
    // beside the outdoors and the cold-area fields: room for two lines
    QLabel *note = MakeStatic(ambient, kOutdoorsNote, QString());
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(note, 3, 3, 2, 1);
    AddFieldRow(grid, 4, kColdLabel, "- im Ka&ltbereich", kCold, 1083);
    AddFieldRow(grid, 5, kColdLongLabel, "- im Kaltbereich (L>5 m)", kColdLong, kColdLongUnit);
    note = MakeStatic(ambient, kColdLongNote, QString());
    note->setWordWrap(true);
    grid->addWidget(note, 5, 1, 1, 3);
    AddFieldRow(grid, 6, 0, "- im Aufstell&raum", kRoom, 1086);
    AddFieldRow(grid, 7, 0, "- im Warm&bereich", kGrunddatenWarm, 1084);
    grid->setColumnStretch(3, 1);
    page->addWidget(ambient);
    page->addStretch();

    connect(m_pCase, &QComboBox::activated, this, [this](int) { OnCaseChanged(); });
}

void CDlgGrunddaten::CaseValues(int c, CWDouble *out[7]) const {
    CGrunddaten &g = GetCopy();
    const int stems[7] = {GD_TUO, GD_TUO_F, GD_TUL, GD_TUU, GD_TUU_F, GD_TUH, GD_TUB};
    for (int i = 0; i < 7; ++i)
        out[i] = g.GetTemperatureValue(stems[i], c);
}

bool CDlgGrunddaten::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    CGrunddaten &g = GetCopy();
    CWDouble *caseValues[7];
    CaseValues(0, caseValues);
    // the twelve fields: five of their own, seven of the case attached first
    CWerte *own[5] = {&g.m_GeoH, &g.m_dTl, &g.m_Tl_neb, &g.m_Se, &g.m_Sh};
    for (CWerte *v : own)
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, v->GetControlId())))
            edit->AttachToItem(v, this);
    for (int i = 0; i < 7; ++i)
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kCaseEdits[i])))
            edit->AttachToItem(caseValues[i], this);
    for (CWerte *v : own)
        AddValue(v);

    if (DocQuery::IsMultiOccupancy()) {
        // the two outside temperatures serve the temperature and the pressure condition
        SetText(this, kOutsideNebLabel, 1076);
        SetText(this, kOutsideLabel, 1077);
    } else if (m_Data.m_bUeberdruck) {
        for (int id : {kOutsideNeb, kOutsideNebUnit, kOutsideNebLabel})
            Show(this, id, false);
    }
    FillComboFromStrings(kCaseCombo, 10849, 10851);

    // the case of the project's arrangement, or the one that holds a value at fault
    auto *aufbau = dynamic_cast<CAufBauE *>(DocQuery::AufBau());
    m_nCase = aufbau ? aufbau->GetTemperatureSet() : 0;
    if (g.GetOwnerStatus() == VRQ_FEHLER)
        if (const int atFault = g.SetAtFault(m_nCase); atFault >= 0)
            m_nCase = atFault;
    ExchangeValues(false);
    OnCaseChanged();
    return result;
}

void CDlgGrunddaten::UpdateReadOnlyFields() {
    // the German edition takes only the height, the safety coefficient and the outlet
    // temperatures; the others follow from the standard
    if (!theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty())
        return;
    for (int id : {kOutside, kOutsideNeb, kCorrection, kOutdoors, kCold, kColdLong, kGrunddatenWarm, kRoom})
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, id))) {
            const auto *v = dynamic_cast<const CWDouble *>(edit->GetValue());
            edit->SetReadOnlyState(!v || std::isfinite(v->GetValue()));
        }
}

bool CDlgGrunddaten::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                       bool &hasBackground) {
    const int id = GetDlgCtrlID(control);
    auto *edit = dynamic_cast<CParsedEdit *>(control);
    const auto *v = edit ? dynamic_cast<const CWDouble *>(edit->GetValue()) : nullptr;
    if (v && !std::isfinite(v->GetValue()) &&
        std::find(std::begin(kCaseEdits), std::end(kCaseEdits), id) != std::end(kCaseEdits)) {
        hasText = false;
        background = RGB(255, 0, 0);
        hasBackground = true;
        return true;
    }
    return COrvDialog::GetControlColours(control, text, background, hasText, hasBackground);
}

bool CDlgGrunddaten::UpdateData(bool save) {
    if (save) {
        if (m_pCase->currentIndex() >= 0)
            m_nCase = m_pCase->currentIndex();
    } else {
        m_pCase->setCurrentIndex(m_nCase);
    }
    return true;
}

void CDlgGrunddaten::OnCaseChanged() {
    // what was typed belongs to the case shown so far
    ExchangeValues(true);
    CWDouble *previous[7];
    CWDouble *next[7];
    CaseValues(m_nAttachedCase, previous);
    CaseValues(m_nCase, next);
    for (CWDouble *v : previous)
        RemoveValue(v);
    for (int i = 0; i < 7; ++i) {
        AddValue(next[i]);
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kCaseEdits[i]))) {
            edit->SetValue(next[i]);
            edit->setModified(false);
        }
    }
    m_nAttachedCase = m_nCase;
    ShowCaseFields(m_nCase);
    ExchangeValues(false);
    UpdateReadOnlyFields();
    // every case shares the fields: the marks are those of the case shown
    CGrunddaten &g = GetCopy();
    g.m_nShownSet = m_nCase;
    if (!m_ErrorList.empty() || g.GetOwnerStatus() == VRQ_FEHLER) {
        ClearErrors();
        g.CheckLimits(&m_strErrorText, &m_ErrorList);
    }
    UpdateControlColours();
}

void CDlgGrunddaten::ShowCaseFields(int c) {
    if (c < 0 || c > 2)
        return;
    const CaseTexts &t = kCaseTexts[c];
    const bool outdoors = CGrunddaten::ShownInSet(GD_TUL, c);
    Show(this, kOutdoors, outdoors);
    Show(this, kOutdoorsUnit, outdoors);
    Show(this, kOutdoorsAsOutlet, !outdoors);
    Show(this, kOutdoorsNote, outdoors);
    SetText(this, kOutdoorsNote, kNoteLongSection);
    SetText(this, kOutdoorsLabel, t.outdoors);
    SetText(this, kOutletLabel, t.outlet);
    SetText(this, kOutletWetLabel, t.outletWet);
    SetText(this, kColdLabel, t.cold);
    for (int id : {kColdLong, kColdLongUnit, kColdLongLabel})
        Show(this, id, CGrunddaten::ShownInSet(GD_TUU_F, c));
    Show(this, kColdLongNote, c == 2);
    SetText(this, kColdLongNote, kNoteLongSection);
}

LRESULT CDlgGrunddaten::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VRQ_PRESETTING:
        return OnPresetting(ValueOf(lParam));
    case WM_VRQ_SELECTION:
        return OnSelection(ValueOf(lParam));
    default:
        return COrvDialog::WindowProc(message, wParam, lParam);
    }
}

LRESULT CDlgGrunddaten::OnPresetting(CWerte *value) {
    CGrunddaten &g = GetCopy();
    if (value != &g.m_GeoH)
        return 0;
    ExchangeValues(true);
    g.SetProposedHeight(g.m_GeoH.GetValue());
    g.SavePresets();
    g.SetProposal(&g.m_GeoH);
    ExchangeValues(false);
    return 1;
}

LRESULT CDlgGrunddaten::OnSelection(CWerte *value) {
    CGrunddaten &g = GetCopy();
    if (value != &g.m_GeoH)
        return 0;
    CDlgOrteSearch search(this);
    search.m_bHeightMode = 1;
    if (search.DoModal() != 1 || search.GetChosenRecord() <= 0)
        return 1;
    CPlzOrtTable *places = theDatenbank.PLZORT.get();
    if (!places || !places->IsOpen() || places->Data().go(search.GetChosenRecord()) != r4success)
        return 1;
    const double height = places->GEOH.getDouble();
    if (height == -99.0)
        return 1;
    ExchangeValues(true);
    g.m_GeoH.SetValue(height);
    g.m_GeoH.SetState(WS_PROGRAMM);
    if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kGrunddatenHeight))) {
        edit->setModified(false);
        edit->m_bRangeWarning = 0;
    }
    std::erase(m_ErrorList, kGrunddatenHeight);
    UpdateControlColours();
    // the report names the gas supplier of the site's place
    if (places->HasGasSupplierColumns())
        DocQuery::SetPlaceId(static_cast<int>(places->ID.getDouble()));
    ExchangeValues(false);
    return 1;
}

void CDlgGrunddaten::CloseWithResult() {
    ExchangeValues(true);
    GetCopy().SetOwnerStatus(CheckValues() == 2 ? VRQ_FEHLER : VRQ_OK);
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult),
                    static_cast<LPARAM>(kTemplateId));
    else
        done(m_nResult);
}

void CDlgGrunddaten::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
