// The multiple-occupancy builder: it creates the components of every occupancy anew and
// carries the data of the old ones over by position pair.
//
// The chain runs from the chimney head down the chimney: the top sections, then per
// occupancy (from the highest) its section and its junction; a junction's branch holds the
// occupancy's connecting pieces and heat generators, its continuation the next occupancy.

#include "document/CStructureBuilder.h"

#include <algorithm>

#include "appliances/CAufRaum.h"
#include "components/CUeberStroem.h"
#include "document/COrvalinDoc.h"
#include "document/StructureBuilderIntern.h"
#include "model/CGrunddaten.h"

using orv::structure::At;
using orv::structure::kNeuPruefen;
using orv::structure::OutdoorsWholeLength;

namespace {

// The first element of old with the position pair, null when none.
template <class T> T *FindByPosition(const CTypedObArray<T> &old, int id1, int id2) {
    for (const auto &p : old)
        if (p->GetId1() == id1 && p->GetId2() == id2)
            return p.get();
    return nullptr;
}

// A copy from an old element that keeps the new element's position and group.
template <class T> void CarryOver(T &target, const T *source) {
    if (!source)
        return;
    const int id1 = target.GetId1(), id2 = target.GetId2(), gruppe = target.GetGruppe();
    target.CopyFrom(*source);
    target.SetId(id1, id2);
    target.SetGruppe(gruppe);
}

} // namespace

// ---------------------------------------------------------------- element steps

void CStructureBuilder::PrepareSchornMF(int index) {
    CSchorn *s = At(m_doc.m_arSchorn, index);
    s->m_pAufBauE = &m_a;
    s->m_HatEintritt = 0;
    s->m_IstAufsatz = 0;
}

void CStructureBuilder::AddVerbMF(int index, int flag, int belegung, int &counter) {
    COrvalinDoc::ResizeVerbArray(m_doc.m_arVerb, index + 1, true);
    CVerb *v = At(m_doc.m_arVerb, index);
    v->m_pAufBauE = &m_a;
    v->m_HatEintritt = flag;
    v->SetId(belegung + 1, counter);
    --counter;
    v->SetGruppe(m_a.m_TabGruppeVerb.Get(belegung, v->GetId2() - 1));
    if (flag)
        v->m_Zeta.m_KlappeVorhanden.SetValue(0);
}

void CStructureBuilder::SetVerbAirKindMF(int index, bool luftAbgas) {
    CVerb *v = At(m_doc.m_arVerb, index);
    if (luftAbgas) {
        v->m_Bauart = 3;
        v->CreateVerbLuft(&m_a);
        return;
    }
    if (v->m_Bauart == 3) {
        v->m_Bauart = 0;
        if (v->GetOwnerStatus() != VRQ_UNGEPRUEFT)
            v->SetOwnerStatus(kNeuPruefen);
        return;
    }
    if (m_a.HasConfigFlag(0x1000) || m_a.HasConfigFlag(0x3000))
        v->CreateVerbLuft(&m_a);
}

void CStructureBuilder::SetSchornAirKindMF(bool &ringspalt, int index) {
    CAufBauE &a = m_a;
    CSchorn *s = At(m_doc.m_arSchorn, index);
    // the top attachment is the section above all others
    const int sections =
        a.m_AnzBelegungen.GetValue() + a.m_AbsSchorn.GetValue() + (a.m_Aufsatz.GetValue() ? 1 : 0);
    const bool aufsatz = a.m_Aufsatz.GetValue() != 0 && s->GetId1() == sections;
    if (ringspalt && !aufsatz) {
        s->m_Bauart = 3;
        s->CreateVerbLuft(&a);
        if (a.HasConfigFlag(0x200))
            ringspalt = false;
        return;
    }
    if (aufsatz)
        return;
    if (a.HasConfigFlag(0x2000) || a.HasConfigFlag(0x3000))
        s->CreateVerbLuft(&a);
    const auto code = static_cast<unsigned>(a.m_Config.GetValue());
    if (m_doc.m_bMehrfach && (code == 0x10000210u || code == 0x10000220u))
        s->m_Bauart = s->GetId1() == 1 ? 0 : 2;
    else
        s->m_Bauart = ConfigAirKind(code, s->m_Bauart, s->GetId1() == 1);
}

void CStructureBuilder::CarrySchornMF(int i) {
    CSchorn *s = At(m_doc.m_arSchorn, i);
    s->SetGruppe(m_a.m_TabGruppeSchorn.Get(s->GetId1() - 1, 0));
    for (const auto &o : m_pOld->schorn)
        if (o->GetId1() == s->GetId1()) {
            CarryOver(*s, o.get());
            break;
        }
}

void CStructureBuilder::CarryVerbMF(int i) {
    CVerb *v = At(m_doc.m_arVerb, i);
    if (CVerb *o = FindByPosition(m_pOld->verb, v->GetId1(), v->GetId2())) {
        CarryOver(*v, o);
        v->m_HatEintritt = 0;
    }
}

CSchorn *CStructureBuilder::PlaceSchornMF(int i) {
    CSchorn *s = At(m_doc.m_arSchorn, i);
    s->SetId(m_nLaufId--, 0);
    CarrySchornMF(i);
    PrepareSchornMF(i);
    SetSchornAirKindMF(m_bRingspaltMF, i);
    return s;
}

// ---------------------------------------------------------------- builder

void CStructureBuilder::BuildMulti() {
    ResetMulti();
    ChainTopSchornMF();
    SizeSchornMF();

    // 8-9: the occupancies from the top; below them the section of the overflow opening
    m_nSchornMF = m_nTopMF;
    m_nVerbMF = 0;
    m_nWaermeMF = 0;
    CModul *cursor = &m_doc.m_SKopf;
    const int N = m_a.m_AnzBelegungen.GetValue();
    for (int b = N - 1; b >= (m_bUeberStroemMF ? -1 : 0); --b) {
        if (b >= 0 && m_a.GetAnzahl(b) == 0)
            continue;
        CSchorn *s = At(m_doc.m_arSchorn, m_nSchornMF);
        CModul::AppendModul(&cursor, s);
        PlaceSchornMF(m_nSchornMF);
        if (b == -1) {
            ++m_nSchornMF;
            break;
        }
        ChainOccupancyMF(b, s, cursor);
    }

    FinishMulti();
    DecideOneRoomMF();
    MarkAufsatzMF();
    // 15: the old elements go
    m_pOld.reset();
}

// 1-5: the old elements (their data go over to the new ones by position), a fresh start of
// sketch and chain, the number of top sections
void CStructureBuilder::ResetMulti() {
    COrvalinDoc &d = m_doc;
    m_pOld = std::make_unique<COldElements>();
    m_pOld->wrz = std::move(d.m_arWaerme);
    m_pOld->verb = std::move(d.m_arVerb);
    m_pOld->schorn = std::move(d.m_arSchorn);
    m_pOld->raum = std::move(d.m_arAufRaumMF);
    d.m_arWaerme.DeleteAllObjects();
    d.m_arVerb.DeleteAllObjects();
    d.m_arSchorn.DeleteAllObjects();
    d.m_arAufRaumMF.DeleteAllObjects();
    m_bLuftAbgasMF = m_a.HasConfigFlag(0x10000);
    m_bRingspaltMF = m_a.HasConfigFlag(0x30);
    d.m_NavTree.Clear();
    d.UnlinkChain();
    d.m_arAbzweige.DeleteAllObjects();
    d.m_lstModule.clear();
    d.m_pNebenLuftTraeger = nullptr;
    int t = m_a.m_AbsSchorn.GetValue();
    if (m_a.m_Aufsatz.GetValue() != 0) {
        ++t;
        d.m_SKopf.m_DaemmArt.SetValue(0);
    }
    CNavigate *root = CNavigate::Create(
        theApp.GetProfileInt("Global", "NavigateNeu", 0) != 0 ? NavClass::KopfNeu : NavClass::Kopf, 0,
        &d.m_SKopf);
    root->m_bMulti = 1;
    root->m_pBelegung = &m_a;
    d.m_NavTree.Append(root);
    d.m_nSketchSchornMF = t;
    d.m_pKette = &d.m_SKopf;
    m_nTopMF = t;
}

// 6: the top sections
void CStructureBuilder::ChainTopSchornMF() {
    const int t = m_nTopMF;
    COrvalinDoc::ResizeSchornArray(m_doc.m_arSchorn, t + 1, true);
    m_nLaufId = m_a.m_AnzBelegungen.GetValue() + t;
    for (int i = 0; i < t; ++i)
        CModul::AppendModul(&m_doc.m_pKette, PlaceSchornMF(i));
}

// 7: one section per occupancy, and one more below them for an overflow opening
void CStructureBuilder::SizeSchornMF() {
    const int N = m_a.m_AnzBelegungen.GetValue();
    m_bUeberStroemMF = m_a.m_UeberStroem.GetValue() != 0;
    if (m_bUeberStroemMF) {
        COrvalinDoc::ResizeSchornArray(m_doc.m_arSchorn, N + m_nTopMF + 1, true);
        CSchorn *last = m_doc.m_arSchorn.GetLast();
        last->m_HatUeberStroem = 1;
        if (!last->GetUeberStroem())
            last->SetUeberStroem(std::make_unique<CUeberStroem>());
    } else {
        COrvalinDoc::ResizeSchornArray(m_doc.m_arSchorn, N + m_nTopMF, true);
    }
}

// 9: occupancy b below its chimney section: its junction, whose branch holds the connecting
// pieces and the heat generators from the last one up
void CStructureBuilder::ChainOccupancyMF(int b, CSchorn *s, CModul *&cursor) {
    CAufBauE &a = m_a;
    const int startIndex = m_doc.m_nStartIndex;
    int &k = m_nVerbMF;
    s->m_HatEintritt = 1;
    s->SetGruppe(a.m_TabGruppeSchorn.Get(s->GetId1() - 1, 0));
    ++m_nSchornMF;
    CAbzweige *belegJunction = NewJunction();
    CModul::AppendModul(&cursor, belegJunction);
    cursor = belegJunction;

    const int n = a.GetAnzahl(b);
    const bool paar = a.GetArt(b) == 1 && n > 1;
    const int P = paar ? 2 * n : 2 * n - 1;
    int q = P;
    for (int e = 0; e < P; ++e)
        q += std::max(0, a.m_TabAbsVerb.Get(b, e) - 1);
    int g = P - 1;
    CModul *branchStart = nullptr;
    CModul *branch = nullptr;
    auto toBranch = [&](CModul *m) {
        if (!branchStart) {
            branchStart = branch = m;
            return;
        }
        CModul::AppendModul(&branch, m);
    };
    for (int r = n; r >= 1; --r) {
        for (int l = startIndex; l < a.m_TabAbsVerb.Get(b, g); ++l) {
            AddVerbMF(k, 0, b, q);
            CarryVerbMF(k);
            SetVerbAirKindMF(k, m_bLuftAbgasMF);
            toBranch(At(m_doc.m_arVerb, k));
            ++k;
        }
        if (!branchStart)
            branchStart = branch = belegJunction;
        --g;
        if (r > 1 || (r == 1 && paar)) {
            if (startIndex == 0) {
                CAbzweige *j = NewJunction();
                CModul::AppendModul(&branch, j);
                branch = j;
            }
            COrvalinDoc::ResizeVerbArray(m_doc.m_arVerb, k + 1, true);
            CVerb *v = At(m_doc.m_arVerb, k);
            v->m_pAufBauE = &a;
            if (startIndex == 0 && k > 0)
                At(m_doc.m_arVerb, k - 1)->m_HatEintritt = 1;
            v->SetId(b + 1, q);
            --q;
            v->SetGruppe(a.m_TabGruppeVerb.Get(b, q));
            v->m_Zeta.m_KlappeVorhanden.SetValue(0);
            CarryVerbMF(k);
            if (startIndex != 0) {
                --q;
                v->m_HatEintritt = 1;
            }
            SetVerbAirKindMF(k, m_bLuftAbgasMF);
            CModul::AppendModul(&branch, v);
            ++k;
            if (startIndex != 0) {
                branch = v;
                CAbzweige *j = NewJunction();
                CModul::AppendModul(&branch, j);
                branch = j;
            }
            for (int l = startIndex + 1; l < a.m_TabAbsVerb.Get(b, g); ++l) {
                AddVerbMF(k, 0, b, q);
                CarryVerbMF(k);
                SetVerbAirKindMF(k, m_bLuftAbgasMF);
                CModul::AppendModul(&branch, At(m_doc.m_arVerb, k));
                ++k;
            }
            --g;
        }
        CModul::AppendModul(&branch, AddWaermeMF(b, r));
    }
    if (branchStart != belegJunction)
        belegJunction->SetBranch(branchStart);
}

// The heat generator at position (b + 1, r) and its room record, with the data of the old
// ones.
CWaerme *CStructureBuilder::AddWaermeMF(int b, int r) {
    CAufBauE &a = m_a;
    const int w = m_nWaermeMF++;
    COrvalinDoc::ResizeWrzArray(m_doc.m_arWaerme, w + 1, true);
    CWaerme *wrz = At(m_doc.m_arWaerme, w);
    wrz->SetAufBauE(&a);
    wrz->SetId(b + 1, r);
    wrz->SetGruppe(a.m_TabGruppeWrz.Get(b, r - 1));
    if (a.m_Druck.GetValue() != 0)
        wrz->m_PwuFlag = 1;
    CAufRaumMFArray &rooms = m_doc.m_arAufRaumMF;
    while (rooms.GetSize() < w + 1)
        rooms.Add(std::make_unique<CAufRaum_MF>());
    CAufRaum_MF *raum = At(rooms, w);
    raum->m_nBelegung = b + 1;
    raum->m_nPosition = r;
    raum->m_nRaumNr = a.m_TabAufstellraum.Get(b, r - 1);
    for (const auto &o : m_pOld->raum)
        if (o->m_nRaumNr == raum->m_nRaumNr) {
            raum->m_RaumArt.SetValue(o->m_RaumArt.GetValue());
            raum->m_Exponent.SetValue(o->m_Exponent.GetValue());
            raum->m_PlRef.SetValue(o->m_PlRef.GetValue());
            raum->m_PlRef.SetState(o->m_PlRef.GetState());
            raum->SetOwnerStatus(o->GetOwnerStatus());
            break;
        }
    CarryOver(*wrz, FindByPosition(m_pOld->wrz, b + 1, r));
    return wrz;
}

// 10-12: the component list, the links to the make-up; surplus elements go
void CStructureBuilder::FinishMulti() {
    COrvalinDoc &d = m_doc;
    d.m_pKette->CollectModules(d.m_lstModule);
    d.m_HosenSt.SetAufBauE(&m_a);
    d.m_SKopf.m_pAufBauE = &m_a;
    d.m_SKopf.m_pAufRaum = &d.m_AufRaum;
    if (!d.m_arSchorn.IsEmpty())
        m_a.GetGrunddaten().SetArrangement(d.m_arSchorn.GetAtOrNull(0)->m_Bauart);

    COrvalinDoc::ResizeVerbArray(d.m_arVerb, m_nVerbMF, false);
    COrvalinDoc::ResizeWrzArray(d.m_arWaerme, m_nWaermeMF, false);
    COrvalinDoc::ResizeSchornArray(d.m_arSchorn, m_nSchornMF, false);
    d.m_nAktSchorn = m_nSchornMF - 1;
    d.m_nAktWrz = m_nWaermeMF - 1;
    d.m_nAktVerb = m_nVerbMF - 1;
}

// 13: one room when all records share their room number
void CStructureBuilder::DecideOneRoomMF() {
    COrvalinDoc &d = m_doc;
    CAufRaumMFArray &rooms = d.m_arAufRaumMF;
    CAufRaum &raum = d.m_AufRaum;
    const int einRaumVorher = d.m_bEinRaum;
    d.m_bEinRaum = 1;
    for (int i = 1; i < rooms.GetSize(); ++i)
        if (rooms.GetAtOrNull(i)->m_nRaumNr != rooms.GetAtOrNull(0)->m_nRaumNr)
            d.m_bEinRaum = 0;
    for (const auto &r : rooms)
        r->m_nEinRaum = d.m_bEinRaum;
    if (d.m_bEinRaum && !einRaumVorher && !rooms.IsEmpty()) {
        const CAufRaum_MF *r0 = rooms.GetAtOrNull(0);
        raum.SetOwnerStatus(VRQ_FEHLER);
        raum.m_ZuluftArt.SetValue(r0->m_RaumArt.GetValue());
        raum.m_Pl.SetValue(r0->m_PlRef.GetValue());
    } else if (!d.m_bEinRaum && einRaumVorher) {
        const int mode = raum.m_ZuluftArt.GetValue() == ZULUFT_VERBUND ? ZULUFT_VERBUND : ZULUFT_HEIZRAUM;
        const double pl = CAufRaum::PlOfKind(mode), exponent = mode == ZULUFT_VERBUND ? 1.5 : 2.0;
        raum.m_Pl.SetValue(pl);
        for (const auto &r : rooms) {
            r->m_PlRef.SetValue(pl);
            r->m_PlRef.SetState(2);
            r->m_RaumArt.SetValue(mode);
            r->m_Exponent.SetValue(exponent);
        }
    }
}

// 14: the top attachment stands entirely outdoors
void CStructureBuilder::MarkAufsatzMF() {
    CTypedObArray<CSchorn> &schorn = m_doc.m_arSchorn;
    for (const auto &s : schorn)
        s->m_IstAufsatz = 0;
    if (m_a.m_Aufsatz.GetValue() == 0 || schorn.IsEmpty())
        return;
    CSchorn *s = schorn.GetAtOrNull(0);
    s->MakeTopPiece();
    for (const auto &v : {&s->m_AnteilFrei, &s->m_LFrei, &s->m_AnteilKalt, &s->m_LKalt})
        v->SetState(2);
    s->m_LKalt.SetValue(0.0);
    s->m_AnteilKalt.SetValue(0.0);
    s->m_AnteilFrei.SetValue(100.0);
    OutdoorsWholeLength(*s);
    s->m_Bauart = 0;
}
