// The zones of the pieces and sections beside the installation rooms. Whatever changes a room
// (its page, the rooms' page of a shared chimney, the make-up's air supply, a measure, a file
// an earlier build wrote), the warm zone the program sets follows the room each piece stands
// beside, and a warm zone the user typed that a room not ventilated took into the warm rest
// comes back beside a ventilated room: the same input gives the same zones by every way.

#include <algorithm>
#include <cmath>
#include <vector>

#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/DocQuery.h"

namespace {

// Texts of the box that names the typed warm zones that did not come back (the lines as the
// occupancy switch names them).
enum : unsigned {
    kMsgMergedWarmNotBack = 29380,
    kMsgMergedWarmNotBackLine = 29364,
};

// The values of a piece's zones the rule sets.
struct SZoneValues {
    double warm, lWarm, room, lRoom;
    explicit SZoneValues(const CRohr &r)
        : warm(r.m_AnteilWarm.GetValue()), lWarm(r.m_LWarm.GetValue()), room(r.m_AnteilRaum.GetValue()),
          lRoom(r.m_LRaum.GetValue()) {}
    bool operator==(const SZoneValues &o) const {
        const auto same = [](double a, double b) { return CWerte::SixDecimals(a) == CWerte::SixDecimals(b); };
        return same(warm, o.warm) && same(lWarm, o.lWarm) && same(room, o.room) && same(lRoom, o.lRoom);
    }
};

// A piece whose zones the rooms' rule derives: one the user has left complete (any other gets
// them when its page opens, and no calculation takes it before), whose zone values are all
// numbers (one that is no number is the input check's to name).
bool ZonesToDerive(const CRohr &r) {
    if (r.GetOwnerStatus() != VRQ_OK)
        return false;
    for (const CWDouble *v : {&r.m_L, &r.m_AnteilKalt, &r.m_AnteilFrei, &r.m_AnteilWarm, &r.m_AnteilRaum,
                              &r.m_LKalt, &r.m_LFrei, &r.m_LWarm, &r.m_LRaum})
        if (!std::isfinite(v->GetValue()))
            return false;
    return true;
}

// A warm zone as its page shows it, with its unit (no line break between them), and "*" where
// the program set it.
CString ShownWarmZone(const CWDouble &field, double value, bool program) {
    CWDouble shown(field);
    shown.SetValue(value);
    shown.SetState(WS_EINGABE);
    CString text = shown.GetText() + "\u00A0" + shown.GetUnitText();
    if (program)
        text += "*";
    return text;
}

} // namespace

bool COrvalinDoc::ZonesFollowTheRooms(bool tell, const std::vector<SRoomBefore> *before) {
    auto scope = Scoped();
    bool changed = false;
    auto follow = [&changed, before](CRohr &r, int index) {
        if (!ZonesToDerive(r))
            return;
        // the room it stood beside before a page changed the rooms, where that is known
        const SRoomBefore *was = nullptr;
        if (before)
            for (const SRoomBefore &b : *before)
                if (b.rohr == &r && b.index == index)
                    was = &b;
        const bool roomChanged = was && was->ventilated != DocQuery::RoomVentilated(r.GetId1());
        if (!roomChanged && r.ZonesFollowTheRoom())
            return;
        const SZoneValues values(r);
        if (roomChanged)
            r.ZonesAfterRoomChange(was->ventilated);
        else
            r.UpdateZoneLengths();
        if (!(SZoneValues(r) == values))
            changed = true;
    };
    for (int i = 0; i < m_arVerb.GetSize(); ++i)
        follow(*m_arVerb.GetAt(i), i);
    for (int i = 0; i < m_arSchorn.GetSize(); ++i)
        follow(*m_arSchorn.GetAt(i), i);
    if (tell)
        TellWarmZonesNotBack();
    return changed;
}

void COrvalinDoc::HoldTypedWarmZonesOfFile() {
    auto scope = Scoped();
    for (const auto &v : m_arVerb)
        if (ZonesToDerive(*v))
            v->HoldTypedWarmOfFile();
    for (const auto &s : m_arSchorn)
        if (ZonesToDerive(*s))
            s->HoldTypedWarmOfFile();
}

bool COrvalinDoc::WarmZonesFollowTheRooms() {
    auto scope = Scoped();
    const auto follows = [](const CRohr &r) { return !ZonesToDerive(r) || r.WarmZoneFollowsTheRoom(); };
    return std::all_of(m_arVerb.begin(), m_arVerb.end(), [&](const auto &v) { return follows(*v); }) &&
           std::all_of(m_arSchorn.begin(), m_arSchorn.end(), [&](const auto &s) { return follows(*s); });
}

void COrvalinDoc::TellWarmZonesNotBack() {
    auto scope = Scoped();
    CString lines;
    for (CRohr *r : PipesAsTheTreeListsThem()) {
        const CRohr::STypedWarm typed = r->m_WarmNotBack;
        r->m_WarmNotBack = {};
        if (!typed.held)
            continue;
        const bool lengths = r->m_LaengenEingabe != 0;
        const CWDouble &shown = lengths ? r->m_LWarm : r->m_AnteilWarm;
        CString name;
        r->GetBezeichnung(name);
        lines += CString::Formatted(
                     LoadStringId(kMsgMergedWarmNotBackLine).c_str(), name.c_str(),
                     ShownWarmZone(shown, lengths ? typed.length : typed.share, false).c_str(),
                     ShownWarmZone(shown, shown.GetValue(), shown.GetState() != WS_EINGABE).c_str()) +
                 "\n";
    }
    lines.TrimRight();
    if (!lines.IsEmpty())
        AfxMessageBox(LoadStringId(kMsgMergedWarmNotBack) + "\n" + lines, MB_OK | MB_ICONINFORMATION);
}

void COrvalinDoc::RoomsChanging() {
    auto scope = Scoped();
    m_RoomsBefore.clear();
    for (int i = 0; i < m_arVerb.GetSize(); ++i)
        m_RoomsBefore.push_back(
            {m_arVerb.GetAt(i), i, DocQuery::RoomVentilated(m_arVerb.GetAt(i)->GetId1())});
    for (int i = 0; i < m_arSchorn.GetSize(); ++i)
        m_RoomsBefore.push_back(
            {m_arSchorn.GetAt(i), i, DocQuery::RoomVentilated(m_arSchorn.GetAt(i)->GetId1())});
}

void COrvalinDoc::RoomsApplied() {
    const std::vector<SRoomBefore> before = std::move(m_RoomsBefore);
    m_RoomsBefore.clear();
    if (ZonesFollowTheRooms(true, &before))
        SetModifiedFlag(true);
}
