#include "pages/CDlgKomponenten.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "model/CAufBauE.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

enum : int {
    kKomponentenGroup = 1665,
    kKomponentenKind = 1677,
    kKomponentenSections = 1678,
    kHeatExchanger = 1679,
    kYPiece = 1680,
    kShafts = 1681,
    kSecondaryAir = 1682,
    kKomponentenPosition = 1683,
    kSecondaryAirLabel = 1684,
};
// The connecting-piece sections value that stands for no connecting piece.
constexpr int kNoConnectingPiece = 3;
// Codes of the heat exchanger and the Y-piece.
constexpr int kInConnectingPiece = 1;
// The texts of the codes: positions 0-6, heat exchanger 0-2 and Y-piece 0-3.
constexpr unsigned kPositionTexts = 10756;
constexpr unsigned kPlaceTexts = 10763;

// Fills a combo with the codes first..last that allowed() lets through, the code as item
// data; selects the entry of code, else the entry at fallback (the first when there are
// fewer) and returns the code selected (or code when the combo stays empty).
template <class Allowed>
int FillCodes(QComboBox *combo, unsigned textBase, int last, int code, int fallback, Allowed allowed,
              int *selection) {
    combo->clear();
    for (int c = 0; c <= last; ++c)
        if (allowed(c))
            combo->addItem(ToQString(LoadStringId(textBase + static_cast<unsigned>(c))), c);
    int index = combo->findData(code);
    if (index < 0 && combo->count() > 0) {
        index = fallback < combo->count() ? fallback : 0;
        code = combo->itemData(index).toInt();
    }
    combo->setCurrentIndex(index);
    *selection = index;
    return code;
}

} // namespace

CDlgKomponenten::CDlgKomponenten(Data &data)
    : COrvDialog(kTemplateId, nullptr, data.GetAufBauE(), 0), m_Data(data) {
    AddBlueTextId(kKomponentenGroup);
    m_nHelpContext = 109;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kKomponentenGroup, "Komponenten Feuerungsanlage", &grid);
    int row = 0;
    auto addCombo = [&](int id, int labelId, const char *label) {
        auto *combo = new QComboBox(group);
        SetDlgCtrlID(combo, id);
        combo->setMinimumWidth(340);
        if (label) {
            QLabel *l = MakeStatic(group, labelId, Qt8(label));
            l->setBuddy(combo);
            grid->addWidget(l, row, 0);
        }
        grid->addWidget(combo, row++, 1, Qt::AlignLeft);
        return combo;
    };
    m_pKind = addCombo(kKomponentenKind, 0, "&Feuerstätte");
    m_pSections = addCombo(kKomponentenSections, 0, "&Verbindungsstück");
    m_pHeatExchanger = addCombo(kHeatExchanger, 0, "Wärme&tauscher");
    m_pYPiece = addCombo(kYPiece, 0, "&Hosenstück");
    m_pShafts = addCombo(kShafts, 0, nullptr);
    m_pSecondaryAir = addCombo(kSecondaryAir, kSecondaryAirLabel, "&Nebenluftvorrichtung");
    m_pPosition = addCombo(kKomponentenPosition, 0, nullptr);
    grid->setColumnStretch(2, 1);
    page->addWidget(group);
    page->addStretch();
    connect(m_pSections, &QComboBox::activated, this, [this](int) { OnSectionsChanged(); });
    connect(m_pYPiece, &QComboBox::activated, this, [this](int) { OnYPieceChanged(); });
    connect(m_pHeatExchanger, &QComboBox::activated, this, [this](int) { OnHeatExchangerChanged(); });
    connect(m_pSecondaryAir, &QComboBox::activated, this, [this](int) { OnSecondaryAirChanged(); });
    connect(m_pPosition, &QComboBox::activated, this, [this](int) { OnPositionChanged(); });
    connect(m_pKind, &QComboBox::activated, this, [this](int) { UpdateData(true); });
    connect(m_pShafts, &QComboBox::activated, this, [this](int) { UpdateData(true); });
}

CDlgKomponenten::~CDlgKomponenten() = default;

CAufBauE &CDlgKomponenten::GetCopy() const {
    return *m_Data.GetAufBauE();
}

bool CDlgKomponenten::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    FillPositions();
    FillHeatExchanger();
    FillYPiece();
    FillComboFromStrings(kKomponentenKind, 10833, 10836);
    FillComboFromStrings(kKomponentenSections, 10837, 10840);
    FillComboFromStrings(kShafts, 10845, 10846);
    FillComboFromStrings(kSecondaryAir, 10847, 10848);
    UpdateData(false);
    OnYPieceChanged();
    OnSecondaryAirChanged();
    return result;
}

bool CDlgKomponenten::UpdateData(bool save) {
    CAufBauE &a = GetCopy();
    const std::pair<QComboBox *, CWShort *> plain[4] = {
        {m_pKind, &a.m_ArtFeuerstaette},
        {m_pSections, &a.m_AbsVerb},
        {m_pShafts, &a.m_HosenEinsatz},
        {m_pSecondaryAir, &a.m_Nebenluft},
    };
    std::pair<QComboBox *, int *> chosen[3] = {
        {m_pPosition, &m_nPosition}, {m_pHeatExchanger, &m_nHeatExchanger}, {m_pYPiece, &m_nYPiece}};
    if (save) {
        for (const auto &[combo, value] : plain)
            if (combo->currentIndex() >= 0)
                value->SetValue(combo->currentIndex());
        for (const auto &[combo, index] : chosen)
            *index = combo->currentIndex();
    } else {
        for (const auto &[combo, value] : plain) {
            const int v = value->GetValue();
            combo->setCurrentIndex(v >= 0 && v < combo->count() ? v : -1);
        }
        for (const auto &[combo, index] : chosen)
            combo->setCurrentIndex(*index < combo->count() ? *index : -1);
    }
    return true;
}

void CDlgKomponenten::FillPositions() {
    CAufBauE &a = GetCopy();
    const int sections = a.m_AbsVerb.GetValue();
    const bool noPiece = sections == kNoConnectingPiece;
    const int chimney = a.m_AbsSchorn.GetValue();
    const int code = FillCodes(
        m_pPosition, kPositionTexts, 6, a.m_NebenluftOrt.GetValue(), 0,
        [&](int c) {
            if (c == 2 && sections < 2)
                return false;
            if (c == 6 && chimney < 2)
                return false;
            return !(noPiece && c >= 1 && c <= 4);
        },
        &m_nPosition);
    a.m_NebenluftOrt.SetValue(code);
}

void CDlgKomponenten::FillHeatExchanger() {
    CAufBauE &a = GetCopy();
    const bool noPiece = a.m_AbsVerb.GetValue() == kNoConnectingPiece;
    a.m_WTauscher.SetValue(FillCodes(
        m_pHeatExchanger, kPlaceTexts, 2, a.m_WTauscher.GetValue(), 1,
        [&](int c) { return !(noPiece && c == kInConnectingPiece); }, &m_nHeatExchanger));
}

void CDlgKomponenten::FillYPiece() {
    CAufBauE &a = GetCopy();
    const bool noPiece = a.m_AbsVerb.GetValue() == kNoConnectingPiece;
    a.m_Hosenstueck.SetValue(FillCodes(
        m_pYPiece, kPlaceTexts, 3, a.m_Hosenstueck.GetValue(), 1,
        [&](int c) { return !(noPiece && c == kInConnectingPiece); }, &m_nYPiece));
}

void CDlgKomponenten::showEvent(QShowEvent *e) {
    COrvDialog::showEvent(e);
    UpdateData(true);
    UpdateSecondaryAirControls();
    UpdateData(false);
}

void CDlgKomponenten::UpdateSecondaryAirControls() {
    CAufBauE &a = GetCopy();
    // a secondary-air device works only at negative pressure
    if (a.m_Druck.GetValue() != 0) {
        for (int id : {kSecondaryAirLabel, kSecondaryAir, kKomponentenPosition})
            Show(this, id, false);
        return;
    }
    Show(this, kSecondaryAirLabel, true);
    Show(this, kSecondaryAir, true);
    FillPositions();
    Show(this, kKomponentenPosition, a.m_Nebenluft.GetValue() != 0);
}

void CDlgKomponenten::OnSectionsChanged() {
    UpdateData(true);
    FillPositions();
    FillHeatExchanger();
    FillYPiece();
    UpdateData(false);
}

void CDlgKomponenten::OnYPieceChanged() {
    UpdateData(true);
    if (m_pYPiece->currentIndex() >= 0)
        GetCopy().m_Hosenstueck.SetValue(m_pYPiece->currentData().toInt());
    Show(this, kShafts, GetCopy().m_Hosenstueck.GetValue() != 0);
}

void CDlgKomponenten::OnHeatExchangerChanged() {
    UpdateData(true);
    if (m_pHeatExchanger->currentIndex() >= 0)
        GetCopy().m_WTauscher.SetValue(m_pHeatExchanger->currentData().toInt());
}

void CDlgKomponenten::OnSecondaryAirChanged() {
    UpdateData(true);
    Show(this, kKomponentenPosition, GetCopy().m_Nebenluft.GetValue() != 0);
}

void CDlgKomponenten::OnPositionChanged() {
    UpdateData(true);
    if (m_pPosition->currentIndex() >= 0)
        GetCopy().m_NebenluftOrt.SetValue(m_pPosition->currentData().toInt());
}

void CDlgKomponenten::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
