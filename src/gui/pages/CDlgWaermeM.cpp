#include "pages/CDlgWaermeM.h"

#include <QPushButton>

#include "appliances/CWaerme.h"
#include "dbdialogs/CComboWrzTyp.h"
#include "model/CAufBauE.h"
#include "pages/CDlgMirel.h"
#include "pages/CDlgWrzKennlinien.h"
#include "pages/CDlgWrzWahl.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQBitmapButton.h"
#include "uilib/VrqMessages.h"
#include "values/BrstTabelle.h"

namespace orvui {

namespace {

enum : int {
    kWaermeMDescription = 1594,
    kWaermeMDescriptionLabel = 1610,
    kWaermeMKind = 1215,
    kWaermeMFuel = 123,
    kSwap = 1240,
    kDealer = 1583,
    kWaermeMOutputSetting = 130,
    kPageValue = 1218,
    // Sent by whoever replaced the appliance's data under the open page.
    kRefresh = 5,
};
// The range message of the curve coefficients while the curves follow EN 13384-2; freely
// entered curves have none.
constexpr unsigned short kCurveRangeMessage = 1;
constexpr unsigned short kCurveRangeMessageOff = 0;
// The flue-gas temperature and draught edits of full and part load.
constexpr int kCurveEdits[4] = {112, 116, 113, 117};

} // namespace

CDlgWaermeM::CDlgWaermeM(Data &data) : CDlgWaerme(data) {
    m_PageValue.DefineValue(kPageValue, 401, 40, WA_HILFE, WE_ZAHL, 0, 0, 0, 0, 0, 0.0, 0.0, 0);
}

int CDlgWaermeM::FuelNumber() const {
    return GetFuelRecord(GetWaerme().m_Brst.GetValue()).nBrstNr;
}

std::vector<unsigned> CDlgWaermeM::KindStrings(int n) {
    if (n < 0 || n > 16)
        return {};
    if (n == 0 || n == 2 || n == 4)
        return {1060, 1053};
    if (n <= 5)
        return {1055, 1056, 1057, 1083, 1058, 1059, 1053};
    if (n <= 10)
        return {1054, 1082, 1053};
    return {1051, 1052, 1078, 1060, 1053};
}

bool CDlgWaermeM::IsUnknownKind() const {
    return m_pArt->count() > 0 && m_pArt->currentIndex() == m_pArt->count() - 1;
}

bool CDlgWaermeM::OnInitDialog() {
    CWaerme &w = GetWaerme();
    // 1. the temperature of multiple occupancy has a proposal, and its prompt says so
    w.m_Tw.SetStatusTextId(75);
    w.m_Tw.SetActionBits(static_cast<unsigned short>(WA_HILFE | WA_VORSCHLAG | WA_EINHEIT));
    // 2.
    const bool result = CDlgWaerme::OnInitDialog();
    m_bInitialising = true;
    // 3. the kind of appliance in place of the description
    SetLabel(kWaermeMDescriptionLabel, 10640);
    ShowItem(kWaermeMDescription, false);
    RemoveValue(&w.m_Beschreibung);
    m_pArt->AttachToItem(&w.m_Art, this, 0, true, 0, 0, false);
    m_pArt->show();
    connect(m_pArt, &QComboBox::activated, this, [this](int) { OnKindChanged(); });
    m_bInitialising = false;
    // 4.
    FillKindList();
    // 5.
    CWRZKennlinie &k = w.m_Kennlinie;
    if (w.GetOwnerStatus() == VRQ_UNGEPRUEFT) {
        if (Kind() == 2) {
            k.SetRangeMessageId(kCurveRangeMessageOff);
            k.SetTyp(-1);
        }
        k.ApplyTypePresets();
    }
    // 6.
    SetCurveMode(w.m_KennlinienModus.GetValue() != 0 ? 2 : 1);
    // 7.
    m_pSwapButton->setToolTip(ToQString(LoadStringId(10772)));
    m_pSwapButton->show();
    m_pSwapButton->setEnabled(true);
    m_pDealerButton->show();
    m_pDealerButton->setEnabled(true);
    ExchangeValues(false);
    return result;
}

bool CDlgWaermeM::UpdateData(bool save) {
    CDlgWaerme::UpdateData(save);
    if (m_bInitialising)
        return true;
    CWaerme &w = GetWaerme();
    if (save) {
        if (m_pArt->currentIndex() >= 0)
            w.m_Art.SetValue(m_pArt->currentIndex());
    } else {
        m_pArt->setCurrentIndex(w.m_Art.GetValue() < m_pArt->count() ? w.m_Art.GetValue() : -1);
    }
    return true;
}

// ---------------------------------------------------------------- kind and curve type

void CDlgWaermeM::FillKindList() {
    CWaerme &w = GetWaerme();
    const int n = FuelNumber();
    m_pArt->clear();
    for (unsigned id : KindStrings(n))
        m_pArt->addItem(ToQString(LoadStringId(id)));
    // 1. a new fuel starts with curves after EN 13384-2
    if (m_pKurven) {
        m_pKurven->m_bFree = 0;
        m_pKurven->UpdateData(false);
        if (QWidget *en = GetDlgItem(m_pKurven, 1609))
            en->setEnabled(true);
    }
    w.m_KennlinienModus.SetValue(0);
    m_bPrevUnknown = false;
    // 2., 3.
    w.ChooseCurveType();
    // 4., 5.
    ApplyCurveReferences();
}

void CDlgWaermeM::ApplyCurveReferences() {
    CWaerme &w = GetWaerme();
    if (w.m_KennlinienModus.GetValue() == 0) {
        w.ApplyCurveReferences();
        if (m_pKurven)
            m_pKurven->LoadCurves(w.m_Kennlinie, 0, w.m_Teillast.GetValue(), w.m_Einstellwert.GetValue());
    }
    ExchangeValues(false);
}

void CDlgWaermeM::SwitchCurvesPage(bool en) {
    if (m_pKurven)
        m_pKurven->SetCurveSource(en); // reports back through OnObjectNotify
    else
        SetCurveMode(en ? 1 : 2);
}

void CDlgWaermeM::OnKindChanged() {
    // 1.
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    CWRZKennlinie &k = w.m_Kennlinie;
    if (w.m_Art.GetValue() < 0)
        w.m_Art.SetValue(0);
    const int n = FuelNumber();
    const int kind = w.m_Art.GetValue();
    k.SetSchluessel((kind << 16) | (n & 0xFFFF));
    // 2.
    if (IsUnknownKind()) {
        if (!m_bPrevUnknown) {
            m_bPrevUnknown = true;
            SwitchCurvesPage(false);
        }
        return;
    }
    if (m_bPrevUnknown) {
        m_bPrevUnknown = false;
        SwitchCurvesPage(true);
    }
    // the same rule as before a calculation
    w.TakeCurveTypeOfKind();
    // 3.
    ApplyCurveReferences();
}

void CDlgWaermeM::SetCurveMode(int mode) {
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    CWRZKennlinie &k = w.m_Kennlinie;
    if (mode == 1) {
        k.SetRangeMessageId(kCurveRangeMessage);
        k.ApplyTypePresets();
        w.m_KennlinienModus.SetValue(0);
        OnKindChanged();
        if (w.m_KennlinienModus.GetValue() != 0)
            return; // the kind "unbekannt" switched to free entry meanwhile
        if (m_pKurven)
            m_pKurven->LoadCurves(k, 0, w.m_Teillast.GetValue(), w.m_Einstellwert.GetValue());
        for (int id : kCurveEdits)
            SetReadOnly(id, false);
    } else if (mode == 2) {
        k.SetTyp(-1);
        k.OnValueEdited(nullptr);
        k.SetRangeMessageId(kCurveRangeMessageOff);
        if (m_pKurven)
            m_pKurven->LoadCurves(k, 1, w.m_Teillast.GetValue(), w.m_Einstellwert.GetValue());
        w.m_KennlinienModus.SetValue(1);
        for (int id : kCurveEdits)
            SetReadOnly(id, true);
    } else {
        // the values follow the freely entered curves
        if (m_pKurven) {
            m_pKurven->ExchangeValues(true);
            k.CopyFrom(m_pKurven->Curves());
        }
        auto take = [&](CWDouble &v, int kind) {
            v.SetValue(w.EvalKennlinie(kind, 1, 1));
            v.SetState(WS_EINGABE);
        };
        take(w.m_Tw, KL_TEMP_VL);
        take(w.m_Pw, KL_DRUCK_VL);
        if (w.m_Teillast.GetValue()) {
            take(w.m_Tw_TL, KL_TEMP_TL);
            take(w.m_Pw_TL, KL_DRUCK_TL);
        }
        if (w.m_Einstellwert.GetValue()) {
            take(w.m_Tw_EW, KL_TEMP_EW);
            take(w.m_Pw_EW, KL_DRUCK_EW);
        }
    }
    ExchangeValues(false);
}

// ---------------------------------------------------------------- events

void CDlgWaermeM::OnObjectNotify(WPARAM code, LPARAM sender) {
    if (m_pKurven && reinterpret_cast<CDlgWrzKennlinien *>(sender) == m_pKurven)
        SetCurveMode(static_cast<int>(code));
}

void CDlgWaermeM::OnProposalTaken(CWerte *value) {
    CWaerme &w = GetWaerme();
    if (value == &w.m_Tw || value == &w.m_Pw || value == &w.m_Tw_TL || value == &w.m_Pw_TL)
        SetCurveMode(1);
}

void CDlgWaermeM::OnFuelChanged() {
    CDlgWaerme::OnFuelChanged();
    CWaerme &w = GetWaerme();
    w.SetOwnerStatus(VRQ_UNGEPRUEFT);
    FillKindList();
    if (m_pArt->count() > 0) {
        SetCurveMode(w.m_KennlinienModus.GetValue() != 0 ? 2 : 1);
        if (w.m_Tw.GetState() == WS_PROGRAMM)
            w.SetProposal(&w.m_Tw);
        if (w.m_Teillast.GetValue() && w.m_Tw_TL.GetState() == WS_PROGRAMM)
            w.SetProposal(&w.m_Tw_TL);
    }
    ExchangeValues(false);
}

void CDlgWaermeM::OnPartLoad() {
    CDlgWaerme::OnPartLoad();
    SetCurveMode(GetWaerme().m_KennlinienModus.GetValue() != 0 ? 2 : 1);
}

void CDlgWaermeM::OnSettingValue() {
    CDlgWaerme::OnSettingValue();
    SetCurveMode(GetWaerme().m_KennlinienModus.GetValue() != 0 ? 2 : 1);
}

void CDlgWaermeM::CheckInput() {
    CDlgWaerme::CheckInput();
    CWaerme &w = GetWaerme();
    if (!m_pKurven)
        return;
    m_pKurven->ExchangeValues(true);
    const int status = m_pKurven->CheckValues();
    w.m_Kennlinie.CopyFrom(m_pKurven->Curves());
    w.m_Kennlinie.SetOwnerStatus(status == 2 ? VRQ_FEHLER : VRQ_OK);
    if (status == 2)
        w.SetOwnerStatus(VRQ_FEHLER);
}

void CDlgWaermeM::OnDataReplaced() {
    CWaerme &w = GetWaerme();
    w.SetOwnerStatus(VRQ_UNGEPRUEFT);
    w.m_Art.SetValue(0);
    FillKindList();
    if (w.m_KennlinienModus.GetValue() == 0) {
        CWRZKennlinie &k = w.m_Kennlinie;
        k.SetReferenceValue(KL_DRUCK_VL, w.m_Pw.GetValue());
        k.SetReferenceValue(KL_TEMP_VL, w.m_Tw.GetValue());
        if (w.m_Teillast.GetValue()) {
            k.SetReferenceValue(KL_DRUCK_TL, w.m_Pw_TL.GetValue());
            k.SetReferenceValue(KL_TEMP_TL, w.m_Tw_TL.GetValue());
        }
    }
    ExchangeValues(false);
}

void CDlgWaermeM::OnDatabaseRecordTaken() {
    CDlgWaerme::OnDatabaseRecordTaken();
    SetCurveMode(GetWaerme().m_KennlinienModus.GetValue() != 0 ? 2 : 1);
}

void CDlgWaermeM::OnExchange() {
    CWaerme &w = GetWaerme();
    CDlgWrzWahl dlg(this, &w);
    if (dlg.DoModal() != 1 || !dlg.m_pResult)
        return;
    if (dlg.m_pResult != &w) {
        const int id1 = w.GetId1(), id2 = w.GetId2();
        w.CopyFrom(*dlg.m_pResult);
        w.SetId(id1, id2);
    }
    RefreshReplacedData();
    if (m_pBrst)
        m_pBrst->setFocus();
}

void CDlgWaermeM::RefreshReplacedData() {
    CWaerme &w = GetWaerme();
    EnablePartLoadFields(w.m_Teillast.GetValue() != 0);
    ApplyAllFieldSwitches();
    ExchangeValues(false);
    OnShapeChanged();
    OnDataReplaced();
}

void CDlgWaermeM::OnDealerGroup() {
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    if (!CDlgMirel::ExchangeAppliance(w, this))
        return;
    // the program's appliance is no database entry: both names are free entries
    w.m_DBGeprueft = 0;
    m_pHersteller->ShowAsEdit(false);
    m_pTyp->ShowAsEdit(false);
    m_pInfoButton->hide();
    EnablePartLoadFields(false);
    ExchangeValues(false);
    OnFuelChanged();
    OnShapeChanged();
}

bool CDlgWaermeM::OnCommand(int id) {
    if (id == kSwap) {
        OnExchange();
        return true;
    }
    if (id == kDealer) {
        OnDealerGroup();
        return true;
    }
    if (id == kRefresh) {
        RefreshReplacedData();
        return true;
    }
    return CDlgWaerme::OnCommand(id);
}

LRESULT CDlgWaermeM::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_VALUEEDITED) {
        const LRESULT r = CDlgWaerme::WindowProc(message, wParam, lParam);
        CWaerme &w = GetWaerme();
        CWerte *value = ValueOf(lParam);
        if (Kind() != 2 && value &&
            (value == &w.m_Tw || value == &w.m_Tw_TL || value == &w.m_Pw || value == &w.m_Pw_TL ||
             value == &w.m_Pwo || value == &w.m_Pwo_TL || value->GetControlId() == kWaermeMOutputSetting))
            SetCurveMode(1);
        return r;
    }
    return CDlgWaerme::WindowProc(message, wParam, lParam);
}

} // namespace orvui
