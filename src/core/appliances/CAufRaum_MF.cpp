#include "appliances/CAufRaum_MF.h"

#include <cmath>

#include "appliances/AufRaumPages.h"
#include "appliances/CAufRaum.h"
#include "model/ModelDocument.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"

IMPLEMENT_SERIAL(CAufRaum_MF, CObject, 1)

double CAufRaum_MF::s_dPlmin = 0.0, CAufRaum_MF::s_dPlmax = 100.0;
unsigned short CAufRaum_MF::s_nPlUnit = EH_PA;

namespace {
// The document's records, as the page and the take-over work on them.
CAufRaumMFArray *DocumentRecords() {
    return GetAufRaumMFArraySource() ? GetAufRaumMFArraySource()() : nullptr;
}
} // namespace

void CAufRaum_MF::ReadLimits() {
    s_dPlmin = StringToDouble(theApp.GetProfileString("AufRaum", "Plmin", "0.0"));
    s_dPlmax = StringToDouble(theApp.GetProfileString("AufRaum", "Plmax", "100.0"));
    s_nPlUnit = CVRQBase::ReadUnit("AufRaum", 1124, "768 # 0x0300");
}

CAufRaum_MF::CAufRaum_MF() {
    ReadLimits();
    m_RaumArt.DefineValue(1768, 0, 266, WA_HILFE | WA_AUSWAHL, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0,
                          0);
    m_RaumArt.SetValue(1);
    m_Exponent.SetValue(1.5);
    m_PlRef.DefineValue(1124, 0, 111, WA_HILFE | WA_VORSCHLAG | WA_EINHEIT, WE_ZAHL, s_nPlUnit, EH_PA, 1125,
                        WS_PROGRAMM, 148, s_dPlmin, s_dPlmax, 0);
    m_PlRef.SetValue(CAufRaum::PlOfKind(ZULUFT_VERBUND));
}

CAufRaum_MF::~CAufRaum_MF() = default;

CAufRaum_MF &CAufRaum_MF::CopyFrom(const CAufRaum_MF &o) {
    if (&o == this)
        return *this;
    SetOwnerStatus(o.GetOwnerStatus());
    m_RaumArt.CopyFrom(o.m_RaumArt);
    m_Exponent.CopyFrom(o.m_Exponent);
    m_PlRef.CopyFrom(o.m_PlRef);
    m_nBelegung = o.m_nBelegung;
    m_nPosition = o.m_nPosition;
    m_nRaumNr = o.m_nRaumNr;
    m_nEinRaum = o.m_nEinRaum;
    return *this;
}

void CAufRaum_MF::TakeRoomValues(const CAufRaum_MF &row) {
    if (&row == this)
        return;
    SetOwnerStatus(row.GetOwnerStatus());
    m_RaumArt.CopyFrom(row.m_RaumArt);
    m_Exponent.CopyFrom(row.m_Exponent);
    m_PlRef.CopyFrom(row.m_PlRef);
}

bool CAufRaum_MF::operator==(const CAufRaum_MF &o) const {
    return m_nEinRaum == o.m_nEinRaum && m_nRaumNr == o.m_nRaumNr && m_nPosition == o.m_nPosition &&
           m_nBelegung == o.m_nBelegung && m_RaumArt.GetValue() == o.m_RaumArt.GetValue() &&
           m_PlRef.GetValue() == o.m_PlRef.GetValue() && m_Exponent.GetValue() == o.m_Exponent.GetValue();
}

void CAufRaum_MF::Serialize(CArchive &ar) {
    m_RaumArt.Serialize(ar);
    m_Exponent.Serialize(ar);
    m_PlRef.Serialize(ar);
    SerializeOwnerStatus(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_nBelegung) << static_cast<int32_t>(m_nPosition)
           << static_cast<int32_t>(m_nEinRaum);
    } else {
        int32_t belegung = 0, position = 0, einRaum = 0;
        ar >> belegung >> position >> einRaum;
        m_nBelegung = belegung;
        m_nPosition = position;
        m_nEinRaum = einRaum;
    }
}

double CAufRaum_MF::CalcFoerderdruckZuluft() {
    // without a reference flow (no appliance of the room ran) the room keeps its reference
    const double ratio = m_dMassenstromRef != 0.0 ? m_dMassenstrom / m_dMassenstromRef : 1.0;
    m_dPl = m_PlRef.GetValue() * std::pow(ratio, m_Exponent.GetValue());
    return m_dPl;
}

// ---------------------------------------------------------------- value owner

void CAufRaum_MF::SetProposal(CWerte *value) {
    if (value != &m_PlRef)
        return;
    m_PlRef.SetValue(CAufRaum::PlOfKind(m_RaumArt.GetValue() == 1 ? ZULUFT_VERBUND : ZULUFT_HEIZRAUM));
    m_PlRef.SetState(WS_PROGRAMM);
}

int CAufRaum_MF::OnValueEdited(CWerte *value) {
    if (value != &m_PlRef)
        return 0;
    // A typed value is the user's, also one equal to what the room's kind proposes: marked as
    // the program's it would give way to the next proposal (another kind of room).
    m_PlRef.SetState(WS_EINGABE);
    return 1;
}

void CAufRaum_MF::OnUnitChanged(CWerte *value) {
    if (value == &m_PlRef)
        WriteUnit(m_PlRef);
}

std::vector<CWerte *> CAufRaum_MF::RangeCheckedValues() {
    return {&m_PlRef};
}

std::vector<CVRQBase::CHiddenNumber> CAufRaum_MF::HiddenNumbers() {
    return {{m_Exponent.GetValue(), RoomName() + " - " + LoadStringId(10004)}};
}

CString CAufRaum_MF::RoomName() const {
    return m_nRaumNr > 0 ? LoadStringId(10000) + CString::Formatted(" Nr. %d", m_nRaumNr)
                         : LoadStringId(10000);
}

CString CAufRaum_MF::FaultMessages() {
    CString text;
    for (CWerte *v : RangeCheckedValues()) {
        const auto *d = dynamic_cast<const CWDouble *>(v);
        const CString message =
            d && !std::isfinite(d->GetValue()) ? v->NoNumberMessage() : v->CheckRange(nullptr, nullptr);
        if (!message.IsEmpty())
            text += RoomName() + " - " + message;
    }
    return text + HiddenNumberMessages();
}

void CAufRaum_MF::RenewHiddenNumbers() {
    // the exponent the page gives each kind of room
    if (!std::isfinite(m_Exponent.GetValue()))
        m_Exponent.SetValue(m_RaumArt.GetValue() == 1 ? 1.5 : 2.0);
}

int CAufRaum_MF::CheckLimits(CString *messages, CIdList *ids) {
    return CheckValues(RangeCheckedValues(), messages, ids) ? 1 : 0;
}

// ---------------------------------------------------------------- pages

void CAufRaum_MF::CreatePages(CPageList *pages, CWnd *parent) {
    auto page = std::make_unique<CDlgAufraumMF_V2>(parent, this);
    if (CAufRaumMFArray *records = DocumentRecords()) {
        ResizeAufRaumMFArray(page->m_Records, records->GetSize(), 0, -1);
        for (int i = 0; i < records->GetSize(); ++i)
            page->m_Records.GetAt(i)->CopyFrom(*records->GetAt(i));
        // A record of a room that the input check found at fault, behind the one its row shows
        // (a damaged or hand-made file's), gives the row its values: the row shows and marks
        // them, and what the user enters there becomes the whole room's.
        CAufRaumMFArray &rows = page->m_Records;
        for (int i = 0; i < rows.GetSize(); ++i) {
            CAufRaum_MF *row = rows.GetAt(RowRecordOf(rows, i));
            if (row != rows.GetAt(i) && rows.GetAt(i)->GetOwnerStatus() == VRQ_FEHLER &&
                row->GetOwnerStatus() != VRQ_FEHLER)
                row->TakeRoomValues(*rows.GetAt(i));
        }
    }
    page->m_nPromptMode = 2;
    page->Create(1546, parent, GetSection());
    if (pages)
        pages->Add(std::move(page));
}

void CAufRaum_MF::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    auto *page = pages ? dynamic_cast<CDlgAufraumMF_V2 *>(pages->GetAt(0)) : nullptr;
    SetOwnerStatus(VRQ_OK);
    CAufRaumMFArray *records = DocumentRecords();
    if (page && records) {
        IModelDocument *doc = GetModelDocument();
        // whether a row changes the kind of its room
        bool kindChanged = false;
        for (int i = 0; i < records->GetSize(); ++i)
            if (page->m_Records.GetAtOrNull(i))
                kindChanged = kindChanged ||
                              page->m_Records.GetAt(RowRecordOf(page->m_Records, i))->m_RaumArt.GetValue() !=
                                  records->GetAt(i)->m_RaumArt.GetValue();
        if (kindChanged && doc)
            doc->RoomsChanging();
        for (int i = 0; i < records->GetSize(); ++i) {
            CAufRaum_MF *target = records->GetAt(i);
            const CAufRaum_MF *edited = page->m_Records.GetAtOrNull(i);
            if (!edited)
                continue;
            // every record of a room takes what its row holds
            CAufRaum_MF taken;
            taken.CopyFrom(*edited);
            taken.TakeRoomValues(*page->m_Records.GetAt(RowRecordOf(page->m_Records, i)));
            if (taken != *target && doc)
                doc->SetModifiedFlag(true);
            target->CopyFrom(taken);
            target->RenewHiddenNumbers();
            target->SetOwnerStatus(VRQ_OK);
            if (target->CheckLimits(nullptr, nullptr)) {
                target->SetOwnerStatus(VRQ_FEHLER);
                SetOwnerStatus(VRQ_FEHLER);
            }
        }
        // each room's kind decides the zones of the pieces and sections of its occupancy
        if (kindChanged && doc)
            doc->RoomsApplied();
    }
    if (tree && item)
        tree->SetItemImage(item, GetOwnerStatus(), GetOwnerStatus());
}

// ---------------------------------------------------------------- record array

int RowRecordOf(const CAufRaumMFArray &records, int i) {
    while (i > 0 && i < records.GetSize() && records.GetAtOrNull(i)->m_nRaumNr != 0 &&
           records.GetAtOrNull(i)->m_nRaumNr == records.GetAtOrNull(i - 1)->m_nRaumNr)
        --i;
    return i;
}

void ResizeAufRaumMFArray(CAufRaumMFArray &records, int count, int growOnly, int pos) {
    if (count < 0)
        count = 0;
    if (records.IsEmpty()) {
        for (int i = 0; i < count; ++i)
            records.Add(std::make_unique<CAufRaum_MF>());
        return;
    }
    const int size = records.GetSize();
    if (size > count) {
        if (!growOnly)
            records.DeleteRange(pos == -1 ? count : pos, size - count);
        return;
    }
    while (records.GetSize() < count)
        records.Add(std::make_unique<CAufRaum_MF>());
}

namespace {
CAufRaumMFArraySource &SourceSlot() {
    static CAufRaumMFArraySource source;
    return source;
}
} // namespace

void SetAufRaumMFArraySource(CAufRaumMFArraySource source) {
    SourceSlot() = source;
}
CAufRaumMFArraySource GetAufRaumMFArraySource() {
    return SourceSlot();
}
