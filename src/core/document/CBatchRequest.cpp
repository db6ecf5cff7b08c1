#include "document/CBatchRequest.h"

#include <cstdio>

#include "document/COrvalinDoc.h"
#include "document/OutsideFile.h"
#include "document/SplitFields.h"
#include "platform/ext/ExternalProgram.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/CodePage.h"

namespace {

void TestLimitsAsLines(CVRQBase &object, CString &messages) {
    CString m;
    if (object.CheckLimits(&m, nullptr)) {
        object.SetOwnerStatus(VRQ_FEHLER);
        messages += m;
        if (m.GetLength() && m[m.GetLength() - 1] != '\n')
            messages += "\r\n";
    } else {
        object.SetOwnerStatus(VRQ_OK);
    }
}

void AddMessage(CString &messages, const CString &m) {
    if (m.IsEmpty())
        return;
    messages += m;
    if (m[m.GetLength() - 1] != '\n')
        messages += "\r\n";
}

} // namespace

CBatchRequest::CBatchRequest(const CString &requestFile, const CString &answerFile, int debug)
    : m_strIn(requestFile), m_strOut(answerFile), m_nDebug(debug) {}

bool CBatchRequest::ReadRequest(CString *log, CString *problem) {
    std::string text;
    if (!orv::ReadOutsideFile(m_strIn, text, problem))
        return false;
    // The text ends at its first zero byte.
    if (const auto z = text.find('\0'); z != std::string::npos)
        text.resize(z);
    if (text.empty()) {
        if (problem)
            *problem = CString::Formatted("Die Anfragedatei \"%s\" ist leer.", m_strIn.c_str());
        return false;
    }
    // The partner writes in the disk code page.
    m_Request.Parse(orv::DiskToUtf8(text).c_str(), m_nDebug ? log : nullptr);
    return true;
}

CString CBatchRequest::SetUpProject(COrvalinDoc &doc) {
    COrvalinDoc::CScope scope(doc);
    COfferRequest &r = m_Request;
    CAufBauE &a = doc.AufBauE();
    CGrunddaten &g = a.GetGrunddaten();
    g.m_Se.SetValue(1.1);
    g.m_Se.SetState(0);
    a.m_Druck.SetValue(1);
    a.m_Feuchte.SetValue(1);
    a.m_Lage.SetValue(2);
    if (r.VERB_Laenge == 0.0)
        a.m_AbsVerb.SetValue(-1);
    a.m_Config.SetValue(0x10000000);
    a.m_VarianteName.SetValue(CString());
    g.m_GeoH.SetValue(r.ORT_HOEHE);
    g.m_GeoH.SetState(0);
    g.m_dTl.SetValue(r.ORT_TUMG_MAX);
    g.m_dTl.SetState(0);
    g.m_Tuo[0].SetValue(r.ORT_TUMG_MIN);
    g.m_Tuo[0].SetState(0);
    a.SetOwnerStatus(VRQ_OK);
    g.SetOwnerStatus(VRQ_OK);

    doc.BuildSingleStructure();

    CString messages;
    // a boiler room with an opening: the supply-air draught its page gives that kind
    doc.AufRaum().m_ZuluftArt.SetValue(ZULUFT_HEIZRAUM);
    doc.AufRaum().ApplyKindRule();
    TestLimitsAsLines(doc.AufRaum(), messages);

    AddMessage(messages, r.SetupCandidate1(&a));
    AddMessage(messages, r.SetupCandidate2(&a));
    if (doc.Waerme().GetSize() == 0)
        return messages + "Keine Feuerstätte\r\n";
    CWaerme *w = doc.Waerme().GetAt(0);
    // Candidate 1 first unless candidate 2 has the larger flue-gas mass flow.
    if (r.m_Kandidat1.m_M.GetValue() < r.m_Kandidat2.m_M.GetValue()) {
        w->CopyFrom(r.m_Kandidat2);
        r.m_bKand1 = 0;
    } else {
        w->CopyFrom(r.m_Kandidat1);
        r.m_bKand1 = 1;
    }
    w->SetAufBauE(&a);

    if (a.m_AbsVerb.GetValue() >= 0 && doc.Verb().GetSize() > 0) {
        CVerb *v = doc.Verb().GetAt(0);
        v->m_Wangendicke.SetState(2);
        v->m_Rauigkeit.SetState(2);
        v->m_RauigkeitAussen.SetState(2);
        double rauh = 0, rausen = 0, rschacht = 0;
        v->m_Wand.SetLayerMaterialByNr(r.VERB_Daemmung ? 51744 : 51722, 0, &rauh, &rausen, &rschacht, 0);
        v->m_WandArt.SetValue(6);
        v->m_Wdw.SetState(3);
        v->m_L.SetValue(r.VERB_Laenge);
        v->m_QForm.SetValue(0);
        const double d = w->m_Dhw.GetValue();
        v->m_Dh.SetValue(d);
        v->SetCrossSection(d, 0, 0, 0, 0, 0, 0, 0);
        // The bends come from the presets of the connecting piece (kind mask 1 and 3) with
        // the counts the request asks for; they widen the answered size.
        if (r.VERB_Bogen)
            v->m_Zeta.AddPresetFitting(23, 90.0, 0, 1, r.VERB_Bogen);
        if (r.VERB_Bogen45)
            v->m_Zeta.AddPresetFitting(19, 45.0, 0, 3, r.VERB_Bogen45);
        TestLimitsAsLines(*v, messages);
    }
    if (doc.Schorn().GetSize() > 0) {
        CSchorn *s = doc.Schorn().GetAt(0);
        s->m_Wangendicke.SetState(2);
        s->m_Rauigkeit.SetState(2);
        s->m_RauigkeitAussen.SetState(2);
        double rauh = 0, rausen = 0, rschacht = 0;
        s->m_Wand.SetLayerMaterialByNr(51744, 0, &rauh, &rausen, &rschacht, 0);
        s->m_WandArt.SetValue(6);
        s->m_Wdw.SetState(3);
        s->m_L.SetValue(r.dHw);
        s->m_H.SetValue(r.dHw);
        s->m_Aufbauhoehe.SetValue(r.dHges);
        s->m_LFrei.SetValue(r.dHw);
        s->m_AnteilFrei.SetValue(100.0);
        s->m_QForm.SetValue(0);
        double d = s->m_Dh.GetValue();
        if (d == 0.0) {
            d = s->FindNearestTableSize(0.0, nullptr);
            doc.SetOptimierung(true);
        }
        s->SetCrossSection(d, 0, 0, 0, 0, 0, 0, 0);
        s->m_Zeta.AddPresetFitting(12, 45.0, 0, 4, 1);
        TestLimitsAsLines(*s, messages);
    }
    doc.SKopf().m_Muendung.ResetToOpenOutlet();
    doc.SKopf().SetOwnerStatus(VRQ_OK);
    return messages;
}

int CBatchRequest::PassStep(COfferRequest &r, bool conditionsMet, bool optimisationOn) {
    if ((r.m_nPass == 0 || r.m_nPass == 2) && conditionsMet) {
        ++r.m_nPass;
        r.m_bKand1 = r.m_bKand1 ? 0 : 1;
        return 1;
    }
    if (r.m_nPass == 1 && !conditionsMet) {
        r.m_nPass = 2;
        return 2;
    }
    // A first pass that misses the conditions with the chosen cross-section gets one pass
    // with the optimisation before the request is answered as unsolvable.
    if (r.m_nPass == 0 && !conditionsMet && !optimisationOn) {
        r.m_nPass = 2;
        return 2;
    }
    return 0;
}

bool CBatchRequest::NextPass(COrvalinDoc &doc, bool conditionsMet) {
    const int step = PassStep(m_Request, conditionsMet, doc.IsOptimierung());
    if (step == 0)
        return false;
    if (step == 1 && doc.Waerme().GetSize() > 0) {
        CWaerme *w = doc.Waerme().GetAt(0);
        w->CopyFrom(m_Request.m_bKand1 ? m_Request.m_Kandidat1 : m_Request.m_Kandidat2);
        w->SetAufBauE(&doc.AufBauE());
    }
    doc.SetOptimierung(step == 2);
    doc.SetBerechnet(false);
    return true;
}

CBatchSolution CBatchRequest::CurrentSolution(COrvalinDoc &doc) const {
    CBatchSolution s;
    if (!doc.SKopf().AllConditionsMet() || doc.Schorn().GetSize() == 0)
        return s;
    CSchorn *c = doc.Schorn().GetAt(0);
    s.valid = true;
    s.verbTemp = m_Request.HighestFlueGasTemperature();
    s.dDhcalc = c->m_Dh.GetValue();
    s.dDicke = c->m_Wangendicke.GetValue();
    s.sDha = c->m_Dha.GetValue();
    s.sH = c->m_L.GetValue();
    return s;
}

CString CBatchRequest::BuildResultLines(const CBatchSolution &s) {
    CString t;
    t.AppendFormat("R\tVERB_Temp\t%.3f\r\n", s.verbTemp);
    t.AppendFormat("R\tdDhcalc\t%.3f\r\n", s.dDhcalc);
    t.AppendFormat("R\tdDicke\t%.3f\r\n", s.dDicke);
    t.AppendFormat("R\tsDha\t%.3f\r\n", s.sDha);
    t.AppendFormat("R\tsH\t%.3f\r\n", s.sH);
    return t;
}

bool CBatchRequest::AppendToFile(const CString &path, const CString &text) {
    if (path.IsEmpty())
        return false;
    std::FILE *f = std::fopen(path.c_str(), "r+b");
    if (!f)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0 &&
              std::fwrite(text.c_str(), 1, static_cast<size_t>(text.GetLength()), f) ==
                  static_cast<size_t>(text.GetLength());
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool CBatchRequest::WriteBatchWarnings(const CString &path, const CString &text) {
    if (path.IsEmpty())
        return false;
    std::string body;
    for (std::string line : orv::SplitFields(text.c_str(), "\r\n")) {
        for (char &c : line)
            if (c == '\t')
                c = ' ';
        body += "*\tWARNING\t" + line + "\r\n";
    }
    body += "i\tlieferbar\t0";
    body = orv::Utf8ToDisk(body);
    try {
        WriteFileAtomically(path, body.data(), body.size());
        return true;
    } catch (const CException &) {
        return false;
    }
}

bool CBatchRequest::Warn(const CString &text, CString *problem) const {
    if (WriteBatchWarnings(m_strOut, text))
        return true;
    if (problem)
        *problem = m_strOut.IsEmpty()
                       ? CString("Keine Antwortdatei (OUT) angegeben.")
                       : CString::Formatted("Die Antwortdatei \"%s\" kann nicht geschrieben werden.",
                                            m_strOut.c_str());
    return false;
}

int CBatchRequest::WriteBatchResults(const CBatchSolution &last, const std::string &kvrFolder,
                                     const std::string &kvrName, const std::vector<std::string> &args,
                                     const std::string &workFolder, CString *problem) {
    // Only the state after the last pass is answered. An earlier pass that met the conditions
    // did so for one candidate only, or on a size the last pass has since left: answering it
    // would send a chimney too small for the other appliance to the offer program.
    if (!last.valid)
        return Warn("Es wurde keine rechnerische Lösung gefunden.", problem) ? 1 : 2;
    if (!AppendToFile(m_strIn, BuildResultLines(last))) {
        if (problem)
            *problem =
                CString::Formatted("Die Anfragedatei \"%s\" kann nicht ergänzt werden.", m_strIn.c_str());
        return 2;
    }
    int code = 0;
    std::string error;
    if (!orv::ext::RunProgramAndWait(kvrFolder, kvrName, args, &code, &error, workFolder) || code == 127)
        return Warn("Starten Angebotsmodul fehlgeschlagen.", problem) ? 1 : 2;
    return 0;
}
