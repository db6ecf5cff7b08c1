#include "calc/CInputCheck.h"

#include <functional>

#include "components/IVerbLuft.h"
#include "document/COrvalinDoc.h"
#include "model/CVRQBase.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"

double CInputCheck::FlowSafetyCoefficient(const CSeInput &in, double current) {
    if (in.overpressure) {
        if (!in.haveWrz)
            return current;
        // an appliance that needs draught is secured like one at negative pressure
        const bool needsDraught = in.pwFull >= 0.0 || (in.partLoad && !in.einstellwert && in.pwPart >= 0.0);
        return needsDraught ? 1.5 : 1.2;
    }
    if (!in.roomSealed)
        return 1.5;
    return in.anyBurnerGroup1 ? 1.5 : 1.2;
}

namespace {

// The message, with the lines of what it names below it, and the page.
bool FailNaming(COrvalinDoc &doc, int command, bool tell, const std::function<CString()> &named) {
    if (tell) {
        CString lines = named ? named() : CString();
        // the messages' columns are those of the prompt line: one line each in the box
        lines.Replace("\t\t\t", " ");
        if (lines.IsEmpty())
            AfxMessageBox(186, MB_OK);
        else
            AfxMessageBox(LoadStringId(186) + "\r\n\r\n" + lines, MB_OK);
        doc.PostToView(command);
    }
    return false;
}

// A value no page shows (see CVRQBase::HiddenNumbers) is named in the message, under the
// page of its component.
bool Fail(COrvalinDoc &doc, int command, bool tell, CVRQBase *component = nullptr) {
    return FailNaming(doc, command, tell,
                      [component] { return component ? component->HiddenNumberMessages() : CString(); });
}

// A section whose wall stands for a construction that the tables do not hold cannot be
// calculated: the user is told which section and which construction before anything runs.
bool ConstructionMissing(CRohr &r, bool tell) {
    const CString name = r.m_Wand.MissingConstruction();
    if (name.IsEmpty())
        return false;
    if (!tell)
        return true;
    CString section;
    r.GetBezeichnung(section);
    AfxMessageBox(CString::Formatted("%s: Die Bauart \"%s\" ist in der Bauartentabelle nicht vorhanden.\r\n"
                                     "Bitte wählen Sie eine Bauart der Tabelle.",
                                     section.c_str(), name.c_str()),
                  MB_OK);
    return true;
}

// A section the check refuses that is only to be checked again (a change of the make-up
// asked for it) is checked here: found at fault, it is a section with errors, whose pages open
// with the fields at fault marked and the first one's message in the prompt line. A section
// never entered keeps its status: its pages fill in their defaults when they first open.
// A section that still counts as entered but holds a system it cannot have (a change of the
// make-up that did not ask for a new check left it) is refused the same way.
void MarkSectionFaults(CRohr &r) {
    const int status = r.GetOwnerStatus();
    if (status == VRQ_UNGEPRUEFT || status == VRQ_FEHLER)
        return;
    r.SetOwnerStatus(r.CheckLimits(nullptr, nullptr) != 0 ? VRQ_FEHLER : status);
}

// Whether a component counts as complete. One whose pages were left complete may still hold
// what no calculation can take: a value of a damaged or hand-made file that is no finite number.
// It counts as one with errors then, so that its pages open with the field marked and its
// message in the prompt line.
bool Complete(CVRQBase &c) {
    if (c.GetOwnerStatus() == VRQ_OK && c.CheckNumbers(nullptr, nullptr) != 0)
        c.SetOwnerStatus(VRQ_FEHLER);
    return c.GetOwnerStatus() == VRQ_OK;
}

// A piece or section left complete may have been given its combustion-air pipe afterwards (the
// make-up chose a separate pipe): that pipe's page, one of its pages, was never left, and the
// pipe holds no length and no size. It is checked with its pipe now (where its arrangement has
// one), so that an empty pipe makes it one with errors, whose pages open with the pipe's fields
// marked.
void CheckPipeNeverEntered(CRohr &r) {
    const IVerbLuft *pipe = r.GetVerbLuft();
    if (pipe && pipe->GetOwnerStatus() != VRQ_OK)
        MarkSectionFaults(r);
}

// A piece or section left complete may hold zones that do not fit it (a hand-made file: a warm
// share above 100 %, zones longer than the piece), which no calculation can take: it counts as
// one with errors, whose pages mark the zones as the limit check does.
void CheckZonesFit(CRohr &r) {
    if (r.GetOwnerStatus() == VRQ_OK && r.ZonesOutOfRange())
        r.SetOwnerStatus(VRQ_FEHLER);
}

// Whether a component that the check asks no status of holds what no calculation can take
// (a value that is no number): it counts as one with errors then.
bool HoldsNoNumber(CVRQBase &c) {
    if (c.CheckNumbers(nullptr, nullptr) == 0)
        return false;
    c.SetOwnerStatus(VRQ_FEHLER);
    return true;
}

// The shaft geometry of a section and whether its inner pipe stays within the ring-gap limit.
void PrepareSection(CRohr &r) {
    r.UpdateShaftGeometry();
    r.m_InGrenzWdw = r.IsWithinGrenzWdw();
}

} // namespace

// The exhaust-air valves of a section's occupancy are edited on a page of their own: a valve
// the user never completed (no type chosen, no ζ typed) would be calculated without any
// resistance, so the section is not complete while its valves are not.
bool CInputCheck::ValvesComplete(COrvalinDoc &doc, CSchorn &s) {
    const CAufBauE &a = doc.AufBauE();
    const int occupancy = s.GetId1();
    if (!doc.IsMehrfach() || a.m_AbgasAbluft.GetValue() == 0 || occupancy < 1 ||
        occupancy > a.GetBelegungen() || occupancy > static_cast<int>(a.m_BelegAbluftventil.size()) ||
        a.m_BelegAbluftventil[static_cast<size_t>(occupancy - 1)].GetValue() == 0)
        return true;
    return s.m_AbluftVentile.CheckLimits(nullptr, nullptr) == 0;
}

bool CInputCheck::CheckInputs(COrvalinDoc &doc, bool tell) {
    CAufBauE &a = doc.AufBauE();
    const bool multi = doc.IsMehrfach();
    const bool roomSealed = a.IsRoomSealed();
    const bool overpressure = a.m_Druck.GetValue() != 0;

    if (a.GetInputStatus() != VRQ_OK)
        return Fail(doc, CHK_AUFBAU, tell);
    if (!Complete(a.GetGrunddaten()))
        return Fail(doc, CHK_GRUNDDATEN, tell, &a.GetGrunddaten());

    bool roomsChecked = false;
    if (multi && !roomSealed && !doc.IsEinRaum()) {
        // The rooms share one page, one row each: every room at fault is marked, and the message
        // names each value at fault with its room (a room's records say it once).
        bool complete = true;
        for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
            if (!Complete(*doc.AufRaumMF().GetAt(i)))
                complete = false;
        if (!complete)
            return FailNaming(doc, CHK_AUFRAUM, tell, [&doc] {
                CString text;
                for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i) {
                    CAufRaum_MF *room = doc.AufRaumMF().GetAt(i);
                    if (room->GetOwnerStatus() != VRQ_FEHLER)
                        continue;
                    const CString own = room->FaultMessages();
                    if (text.Find(own) == -1)
                        text += own;
                }
                return text;
            });
        roomsChecked = true;
    }
    if (!roomsChecked && a.UsesInstallationRoom(multi) && !Complete(doc.AufRaum()))
        return Fail(doc, CHK_AUFRAUM, tell, &doc.AufRaum());

    const int nWrz = doc.Waerme().GetSize();
    for (int i = nWrz - 1; i >= 0; --i) {
        CWaerme *w = doc.Waerme().GetAt(i);
        // A complete appliance may still hold what no calculation can take: a value of a
        // damaged file that is no number, a largest draught below 0. Its page opens as one with
        // errors, the fields at fault marked and the first one's message in the prompt line.
        if (w->GetInputStatus() == VRQ_OK && w->CheckCalculationValues(nullptr, nullptr) != 0)
            w->SetOwnerStatus(VRQ_FEHLER);
        if (w->GetInputStatus() != VRQ_OK) {
            doc.SetAktWrz(i);
            return Fail(doc, CHK_WAERME, tell, w);
        }
        if (multi && i < nWrz - 1 &&
            w->GetBrennerGruppe() != doc.Waerme().GetAt(nWrz - 1)->GetBrennerGruppe() && tell &&
            AfxMessageBox(1065, MB_YESNO) != IDYES) {
            doc.SetAktWrz(i);
            doc.PostToView(CHK_WAERME);
            return false;
        }
    }

    for (int i = 0; i < doc.Verb().GetSize(); ++i) {
        CVerb *v = doc.Verb().GetAt(i);
        CheckPipeNeverEntered(*v);
        CheckZonesFit(*v);
        if (!Complete(*v) || v->IsInnerSystemUnsuitable()) {
            MarkSectionFaults(*v);
            doc.SetAktVerb(i);
            return Fail(doc, CHK_VERB, tell, v);
        }
        if (ConstructionMissing(*v, tell)) {
            doc.SetAktVerb(i);
            doc.PostToView(CHK_VERB);
            return false;
        }
        PrepareSection(*v);
    }

    const int top = doc.QueryDocInfo(DI_MAX_SCHORN_ID1, {}, nullptr).AsInt();
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn *s = doc.Schorn().GetAt(i);
        CheckPipeNeverEntered(*s);
        CheckZonesFit(*s);
        if (!Complete(*s) || !ValvesComplete(doc, *s) || s->IsInnerSystemUnsuitable()) {
            MarkSectionFaults(*s);
            doc.SetAktSchorn(i);
            return Fail(doc, CHK_SCHORN, tell, s);
        }
        if (ConstructionMissing(*s, tell)) {
            doc.SetAktSchorn(i);
            doc.PostToView(CHK_SCHORN);
            return false;
        }
        if (s->GetId1() != top || s->GetBauart() == 0)
            s->m_LSchacht.SetValue(0.0);
        PrepareSection(*s);
    }
    if (!doc.IsChimneyOutdoors())
        doc.SKopf().m_DaemmArt.SetValue(0);

    // the head's insulation is asked for where it counts, which is where its page is offered
    CSKopf &head = doc.SKopf();
    if (doc.IsHeadInsulationCounted() && !Complete(head))
        return Fail(doc, CHK_SKOPF, tell, &head);
    // The outlet takes no status of its own to be calculated, but what it holds goes into
    // every calculation and every printout; it shares the head's pages and their mark.
    if (HoldsNoNumber(head.m_Muendung)) {
        head.SetOwnerStatus(VRQ_FEHLER);
        return Fail(doc, CHK_SKOPF, tell, &head.m_Muendung);
    }
    if (!multi && a.m_Nebenluft.GetValue() != 0 && !doc.IsNebenLuftPlaced()) {
        // The place names sections the installation does not have (sections were removed after
        // the device was placed): the device would be calculated as if absent, its runs
        // without the room's air. It has no page in the project then; its place is chosen on
        // the make-up's page.
        if (tell) {
            const int ort = a.m_NebenluftOrt.GetValue();
            const CString place = ort >= 0 && ort <= 6 ? LoadStringId(10756u + static_cast<unsigned>(ort))
                                                       : CString::Formatted("%d", ort);
            AfxMessageBox(
                CString::Formatted("%s: Den Einbauort \"%s\" gibt es in dieser Abgasanlage nicht.\r\n"
                                   "Bitte wählen Sie unter \"%s\", \"Komponenten\" einen anderen "
                                   "Einbauort.",
                                   LoadStringId(10039).c_str(), place.c_str(), LoadStringId(10058).c_str()),
                MB_OK);
            doc.PostToView(CHK_AUFBAU);
        }
        return false;
    }
    // A shared chimney has no device: a make-up that kept one from single occupancy keeps it
    // for the way back, and its page cannot be opened there.
    if (!multi && a.m_Nebenluft.GetValue() != 0 && !Complete(doc.NebenLuft()))
        return Fail(doc, CHK_NEBENLUFT, tell, &doc.NebenLuft());
    if (a.m_WTauscher.GetValue() != 0 && doc.GetWTauscherModul()) {
        auto *exchanger = dynamic_cast<CVRQBase *>(doc.GetWTauscherModul());
        if (doc.GetWTauscherModul()->GetInputStatus() != VRQ_OK || (exchanger && !Complete(*exchanger)))
            return Fail(doc, CHK_WTAUSCHER, tell, exchanger);
    }
    if (!multi && a.m_AbgasAbluft.GetValue() != 0 && !Complete(doc.AbgasAbluft()))
        return Fail(doc, CHK_ABGASABLUFT, tell, &doc.AbgasAbluft());

    CGrunddaten &gd = a.GetGrunddaten();
    if (gd.m_Se.GetState() != 0) {
        CSeInput in;
        in.overpressure = overpressure;
        in.roomSealed = roomSealed;
        in.haveWrz = nWrz > 0;
        if (nWrz > 0) {
            const CWaerme *w = doc.Waerme().GetAt(0);
            in.pwFull = w->m_Pw.GetValue();
            in.partLoad = w->m_Teillast.GetValue() != 0;
            in.einstellwert = w->m_Einstellwert.GetValue() != 0;
            in.pwPart = w->m_Pw_TL.GetValue();
        }
        for (int i = 0; i < nWrz; ++i)
            in.anyBurnerGroup1 = in.anyBurnerGroup1 || doc.Waerme().GetAt(i)->GetBrennerGruppe() == 1;
        gd.m_Se.SetValue(FlowSafetyCoefficient(in, gd.m_Se.GetValue()));
    }

    int i0 = 0;
    double x0 = 0.0, y0 = 0.0;
    doc.SKopf().PassConnectionValuesChain(&i0, &x0, &y0);
    doc.SKopf().PropagateJunctionFlag(0);
    return true;
}
