// The single-occupancy builder and the steps both builders share.
//
// The chain is built from the top: the chimney head, the chimney sections from the top down,
// the common connecting pieces, then per heat generator its own pieces and the generator.
// Everything appended after a junction goes into the junction's branch until a heat
// generator, secondary-air device or exhaust-air opening closes it.

#include "document/CStructureBuilder.h"

#include <algorithm>

#include "document/COrvalinDoc.h"
#include "document/StructureBuilderIntern.h"
#include "model/CGrunddaten.h"

namespace {

// The secondary-air places: index of the section, and the symbol's two flags.
struct NebenLuftOrt {
    int position;
    int flag1;
    int flag2;
};
constexpr NebenLuftOrt kNebenLuftOrte[7] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 1},
                                            {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};

} // namespace

using orv::structure::At;
using orv::structure::kNeuPruefen;
using orv::structure::OutdoorsWholeLength;

CStructureBuilder::CStructureBuilder(COrvalinDoc &doc) : m_doc(doc), m_a(doc.m_AufBauE) {}

CStructureBuilder::~CStructureBuilder() = default;

// ---------------------------------------------------------------- CONFIG air kind

int CStructureBuilder::ConfigAirKind(unsigned code, int kind, bool section0) {
    switch (code) {
    case 0x10000000u:
    case 0x20001000u:
    case 0x20001230u:
    case 0x20003000u:
    case 0x20010000u:
    case 0x20010230u:
    case 0x20012000u:
        return 0;
    case 0x10000110u:
    case 0x20001110u:
    case 0x20003110u:
    case 0x20012110u:
        return 1;
    case 0x10000120u:
    case 0x20001120u:
    case 0x20003120u:
    case 0x20012120u:
        return 2;
    case 0x20001130u:
    case 0x20010130u:
        return 3;
    case 0x10000210u:
    case 0x20001210u:
        return section0 ? 0 : 1;
    case 0x10000220u:
    case 0x20001220u:
        return section0 ? 0 : 2;
    default:
        return kind;
    }
}

// ---------------------------------------------------------------- shared steps

void CStructureBuilder::Append(CModul *m) {
    if (m)
        CModul::AppendModul(&m_doc.m_pKette, m);
}

CAbzweige *CStructureBuilder::NewJunction() {
    auto j = std::make_unique<CAbzweige>();
    CAbzweige *p = j.get();
    m_doc.m_arAbzweige.Add(std::move(j));
    return p;
}

int CStructureBuilder::AttachNebenLuft(int p, CNavigate *symbol, CModul *component) {
    const int ort = m_a.m_NebenluftOrt.GetValue();
    if (ort < 0 || ort > 6 || kNebenLuftOrte[ort].position != p)
        return 0;
    CAbzweige *junction = NewJunction();
    CModul::AppendModul(&m_doc.m_pKette, junction);
    m_doc.m_NavTree.Append(CNavigate::Create(NavClass::Abzweige, 0, nullptr));
    if (symbol) {
        symbol->m_bFlag1 = kNebenLuftOrte[ort].flag1;
        symbol->m_bFlag2 = kNebenLuftOrte[ort].flag2;
        m_doc.m_NavTree.Append(symbol);
    }
    CModul::AppendModul(&m_doc.m_pKette, &m_doc.m_NebenLuft);
    m_doc.m_pNebenLuftTraeger = component;
    return 1;
}

void CStructureBuilder::AttachOnce(int p, CModul *carrier) {
    if (m_bAttached || !m_pNebSymbol)
        return;
    if (AttachNebenLuft(p, m_pNebSymbol.get(), carrier)) {
        m_pNebSymbol.release();
        m_bAttached = true;
    }
}

// ---------------------------------------------------------------- single occupancy

void CStructureBuilder::BuildSingle() {
    ResetSingle();
    ReadSingleLayout();
    SizeWaermeSingle();
    SizeVerbSingle();
    SizeSchornSingle();
    StartChainSingle();
    ChainSchornSingle();
    ChainCommonVerb();
    ChainWaermeSingle();
    FinishSingle();
    // a copy asks nothing
    if (m_doc.m_bKopie)
        return;
    AskSplitAndPresetYPiece();
}

// 1-2: a fresh start of rooms, sketch and chain
void CStructureBuilder::ResetSingle() {
    m_doc.m_arAufRaumMF.DeleteAllObjects();
    m_single.luftAbgas = m_a.HasConfigFlag(0x10000);
    m_single.ringspalt = m_a.HasConfigFlag(0x30);
    m_doc.m_NavTree.Clear();
    m_doc.UnlinkChain();
    m_doc.m_lstModule.clear();
    m_doc.m_nSplitWahl1 = 0;
    m_doc.m_pNebenLuftTraeger = nullptr;
}

// 3: the devices need a section below and above them
void CStructureBuilder::ReadSingleLayout() {
    CAufBauE &a = m_a;
    CSingleLayout &l = m_single;
    l.hosen = a.m_Hosenstueck.GetValue();
    l.zweiteHose = a.m_HosenEinsatz.GetValue() != 0;
    auto raise = [](CWShort &v) {
        if (v.GetValue() == 0)
            v.SetValue(1);
    };
    if (l.hosen == 2 && !l.zweiteHose)
        raise(a.m_AbsSchorn);
    else if (l.hosen == 1)
        raise(a.m_AbsVerb);
    l.nebenluft = a.m_Nebenluft.GetValue() != 0;
    l.ort = a.m_NebenluftOrt.GetValue();
    if (l.nebenluft) {
        if (l.ort == 5)
            raise(a.m_AbsSchorn);
        else if (l.ort == 1)
            raise(a.m_AbsVerb);
    }
    l.wt = a.m_WTauscher.GetValue();
    // the document's own heat exchanger is the one the chain carries
    m_doc.m_pWTauscher = l.wt == 1 || l.wt == 2 ? &m_doc.m_WTauscher : nullptr;
    if (l.wt == 2)
        raise(a.m_AbsSchorn);
    else if (l.wt == 1)
        raise(a.m_AbsVerb);
    l.absVerb = a.m_AbsVerb.GetValue();
    l.anzWrz = std::max(0, static_cast<int>(a.m_AnzWrz.GetValue()));
    l.aufsatz = a.m_Aufsatz.GetValue() != 0;
}

// 4: heat generators
void CStructureBuilder::SizeWaermeSingle() {
    CTypedObArray<CWaerme> &wrz = m_doc.m_arWaerme;
    COrvalinDoc::ResizeWrzArray(wrz, m_single.anzWrz + 1, false);
    for (int i = 0; i < wrz.GetSize(); ++i) {
        CWaerme *w = wrz.GetAtOrNull(i);
        w->SetAufBauE(&m_a);
        if (m_a.m_Druck.GetValue() != 0)
            w->m_PwuFlag = 1;
        if (m_a.m_ArtFeuerstaette.GetValue() == 2) {
            w->m_Brst.SetValue(0);
            w->m_VolFlag = 1;
        }
    }
}

// 5: connecting pieces
void CStructureBuilder::SizeVerbSingle() {
    CTypedObArray<CVerb> &verb = m_doc.m_arVerb;
    COrvalinDoc::ResizeVerbArray(verb, m_single.absVerb + 2 * m_single.anzWrz + 1, false);
    for (int i = 0; i < verb.GetSize(); ++i) {
        CVerb *v = verb.GetAtOrNull(i);
        v->SetId(1, i + 1);
        v->m_pAufBauE = &m_a;
        if (m_single.luftAbgas) {
            v->m_Bauart = 3;
            v->CreateVerbLuft(&m_a);
        } else {
            if (v->m_Bauart == 3) {
                v->m_Bauart = 0;
                if (v->GetOwnerStatus() != VRQ_UNGEPRUEFT)
                    v->SetOwnerStatus(kNeuPruefen);
            }
            if (m_a.HasConfigFlag(0x1000) || m_a.HasConfigFlag(0x3000))
                v->CreateVerbLuft(&m_a);
        }
        v->m_HatEintritt = 0;
    }
}

// 6: chimney sections, 0 the lowest
void CStructureBuilder::SizeSchornSingle() {
    CAufBauE &a = m_a;
    int n = a.m_AbsSchorn.GetValue();
    if (m_single.aufsatz) {
        ++n;
        m_doc.m_SKopf.m_DaemmArt.SetValue(0);
    }
    if (a.HasConfigFlag(0x200))
        ++n;
    COrvalinDoc::ResizeSchornArray(m_doc.m_arSchorn, n + 1, false);
    const int top = m_single.top = n;
    const unsigned config = static_cast<unsigned>(a.m_Config.GetValue());
    for (int i = 0; i <= top; ++i) {
        CSchorn *s = At(m_doc.m_arSchorn, i);
        s->SetId(i + 1, s->GetId2());
        s->m_pAufBauE = &a;
        s->SetProposal(&s->m_LFrei);
        if (!(m_single.aufsatz && i == top)) {
            const int before = s->m_Bauart;
            if (m_single.ringspalt) {
                s->m_Bauart = 3;
                s->CreateVerbLuft(&a);
                if (a.HasConfigFlag(0x200))
                    m_single.ringspalt = false;
            } else {
                if (a.HasConfigFlag(0x2000) || a.HasConfigFlag(0x3000) ||
                    (m_single.absVerb == -1 && a.HasConfigFlag(0x1000)))
                    s->CreateVerbLuft(&a);
                s->m_Bauart = ConfigAirKind(config, s->m_Bauart, i == 0);
            }
            if (s->m_Bauart != before && s->GetOwnerStatus() != VRQ_UNGEPRUEFT)
                s->SetOwnerStatus(kNeuPruefen);
        }
        s->m_HatEintritt = 0;
    }
}

// 7-8: junctions anew; the chain and the sketch start at the chimney head
void CStructureBuilder::StartChainSingle() {
    m_doc.m_arAbzweige.DeleteAllObjects();
    m_doc.m_NavTree.Append(CNavigate::Create(NavClass::KopfNeu, 0, &m_doc.m_SKopf));
    m_doc.m_pKette = &m_doc.m_SKopf;
    CModul::AppendModul(&m_doc.m_pKette, At(m_doc.m_arSchorn, m_single.top));
    m_doc.m_NebenLuft.SetAufBauE(&m_a);
    m_doc.m_NebenLuft.SetAufRaum(&m_doc.m_AufRaum);
    // the exhaust-air opening draws its air from the installation room as well
    m_doc.m_AbgasAbluft.SetAufBauE(&m_a);
    m_doc.m_AbgasAbluft.SetAufRaum(&m_doc.m_AufRaum);
    if (m_single.nebenluft)
        m_pNebSymbol.reset(CNavigate::Create(NavClass::NebNeu, 0, &m_doc.m_NebenLuft));
    // without a device there is nothing to attach
    m_bAttached = !m_single.nebenluft;
}

// 9: chimney sections from the top down
void CStructureBuilder::ChainSchornSingle() {
    const CSingleLayout &l = m_single;
    CNavTree &nav = m_doc.m_NavTree;
    const int nSchorn = l.top + 1;
    for (int k = l.top; k >= 0; --k) {
        CSchorn *s = At(m_doc.m_arSchorn, k);
        nav.Append(CNavigate::Create(NavClass::SchornNeu, k + 1, s));
        s->m_IstAufsatz = 0;
        bool chained = false;
        if (nSchorn >= 2 && !m_bAttached && k == 0 && (l.ort == 3 || l.ort == 4)) {
            Append(s);
            chained = true;
        }
        if (k == 0 && m_a.m_AbgasAbluft.GetValue() != 0) {
            Append(NewJunction());
            nav.Append(CNavigate::Create(NavClass::Abzweige, 0, nullptr));
            Append(&m_doc.m_AbgasAbluft);
            nav.Append(CNavigate::Create(NavClass::AbgasABL, 0, &m_doc.m_AbgasAbluft));
        }
        if (!m_bAttached && l.ort > 2)
            AttachOnce(k, s);
        if (k == 1 && l.wt == 2)
            nav.Append(CNavigate::Create(NavClass::WTauscher, 0, nullptr));
        if (k == 0) {
            if (l.wt == 2)
                Append(m_doc.m_pWTauscher);
            if (l.hosen == 2) {
                if (l.zweiteHose && nSchorn >= 2 && !chained) {
                    Append(s);
                    chained = true;
                }
                Append(&m_doc.m_HosenSt);
                nav.Append(CNavigate::Create(NavClass::HoseNeu, 0, &m_doc.m_HosenSt));
            }
        }
        if (k < l.top && !chained)
            Append(s);
        if (k > 0 || (l.hosen == 2 && l.zweiteHose) || l.absVerb < 0)
            s->m_Zeta.RemoveType(ZT_ABZWEIG);
        else
            s->m_HatEintritt = 1;
    }
}

// 10: the common connecting pieces, from the chimney down
void CStructureBuilder::ChainCommonVerb() {
    const CSingleLayout &l = m_single;
    CNavTree &nav = m_doc.m_NavTree;
    for (int o = l.absVerb; o >= 0; --o) {
        const int j = o + 2 * l.anzWrz;
        CVerb *v = At(m_doc.m_arVerb, j);
        nav.Append(CNavigate::Create(NavClass::RohrNeu, j + 1, v));
        if (o == 1 && l.wt == 1)
            nav.Append(CNavigate::Create(NavClass::WTauscher, 0, nullptr));
        if (o == 0) {
            if (l.wt == 1)
                Append(m_doc.m_pWTauscher);
            if (l.hosen == 1) {
                Append(&m_doc.m_HosenSt);
                nav.Append(CNavigate::Create(NavClass::HoseNeu, 0, &m_doc.m_HosenSt));
            }
        }
        Append(v);
        if (!m_bAttached)
            AttachOnce(o, v);
        if (o == 0 && l.anzWrz > 0)
            v->m_HatEintritt = 1;
    }
}

// 11: the heat generators with their own pieces
void CStructureBuilder::ChainWaermeSingle() {
    const int anzWrz = m_single.anzWrz;
    CNavTree &nav = m_doc.m_NavTree;
    int u = 0, sym = 1;
    for (int K = 0; K <= anzWrz; ++K) {
        if (K > 0) {
            if (K == anzWrz) {
                nav.Append(CNavigate::Create(NavClass::RohrNeu, sym, nullptr, NAV_ROHR_TEIL));
            } else {
                CVerb *v = At(m_doc.m_arVerb, u);
                nav.Append(CNavigate::Create(NavClass::RohrNeu, sym, v, NAV_ROHR_TEIL));
                Append(v);
                v->m_HatEintritt = 1;
                ++u;
                ++sym;
            }
        }
        if (anzWrz > 0) {
            CVerb *v = At(m_doc.m_arVerb, u);
            nav.Append(CNavigate::Create(NavClass::RohrNeu, sym, v));
            Append(v);
        }
        ++u;
        ++sym;
        CWaerme *w = At(m_doc.m_arWaerme, K);
        nav.Append(CNavigate::Create(NavClass::WrzNeu, K + 1, w));
        Append(w);
    }
}

// 12-15: the component list, the links to the make-up, the top attachment, no junctions
// left in the chain
void CStructureBuilder::FinishSingle() {
    m_doc.m_pKette->CollectModules(m_doc.m_lstModule);
    m_doc.m_HosenSt.SetAufBauE(&m_a);
    m_doc.m_SKopf.m_pAufBauE = &m_a;
    m_doc.m_SKopf.m_pAufRaum = &m_doc.m_AufRaum;
    m_a.GetGrunddaten().SetArrangement(At(m_doc.m_arSchorn, 0)->m_Bauart);

    // the top attachment stands entirely outdoors
    if (m_single.aufsatz) {
        CSchorn *s = At(m_doc.m_arSchorn, m_single.top);
        s->MakeTopPiece();
        for (CWDouble *v :
             {&s->m_AnteilFrei, &s->m_LFrei, &s->m_AnteilKalt, &s->m_LKalt, &s->m_AnteilWarm, &s->m_LWarm}) {
            v->SetState(2);
            v->SetValue(0.0);
        }
        s->m_AnteilFrei.SetValue(100.0);
        OutdoorsWholeLength(*s);
    }

    m_doc.m_pKette->RemoveJunctions();
}

// 16: the split question of a Y-piece and its fittings
void CStructureBuilder::AskSplitAndPresetYPiece() {
    const int hosen = m_single.hosen;
    if (hosen == 1)
        m_doc.ChooseSplitSection(1, 0, 1);
    else if (hosen == 2 && !m_single.zweiteHose)
        m_doc.ChooseSplitSection(1, 1, 1);
    // a make-up without connecting piece has no piece to carry the Y-piece
    const bool perStandard = m_a.m_HosenNorm.GetValue() != 0;
    CVerb *verb0 = m_doc.m_arVerb.GetAtOrNull(0);
    CSchorn *schorn0 = At(m_doc.m_arSchorn, 0);
    if (hosen == 1) {
        if (verb0)
            verb0->m_Zeta.SetYPiecePreset(perStandard, 1);
    } else if (hosen == 2) {
        schorn0->m_Zeta.SetYPiecePreset(perStandard, 1);
    } else {
        if (verb0)
            verb0->m_Zeta.RemoveYPiecePresets();
        schorn0->m_Zeta.RemoveYPiecePresets();
    }
}
