#include "document/CWebShopImport.h"

#include "appliances/CAufRaum.h"
#include "document/COrvalinDoc.h"
#include "document/CTagParser.h"
#include "model/CrossSection.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/CodePage.h"
#include "platform/mfc/Exceptions.h"
#include "platform/ui/UiHooks.h"
#include "values/NumericFunctions.h"

namespace {

// The shaft of a liner that the shop hands over: brick of 11.5 cm.
constexpr int kShopShaftMaterial = 17;
constexpr double kShopShaftWall = 0.115;

CWebShopImport::WaermeLookup g_lookup = nullptr;
// The web shop and the offer program read the project as its exchange text.
CWebShopImport::TextBuilder g_textBuilder = &COrvalinDoc::ExchangeText;

void TestLimits(CVRQBase &object, CString &messages) {
    CString m;
    if (object.CheckLimits(&m, nullptr)) {
        object.SetOwnerStatus(VRQ_FEHLER);
        messages += m;
    } else {
        object.SetOwnerStatus(VRQ_OK);
    }
}

std::string ToDisk(const CString &s) {
    return orv::Utf8ToDisk(s.c_str());
}

} // namespace

CWebShopImport::~CWebShopImport() {
    if (m_stopp)
        m_stopp();
}

void CWebShopImport::SetWaermeLookup(WaermeLookup lookup) {
    g_lookup = lookup;
}

bool CWebShopImport::Load(const std::string &pluginFolder, std::string *error) {
    if (!m_plugin.Load(pluginFolder, orv::ext::kWebShopPluginName, error))
        return false;
    m_get = m_plugin.Function<OrvGetProjektDatenFn>("GetProjektDaten");
    m_free = m_plugin.Function<OrvFreeTextFn>("OrvFreeText");
    m_writeBerechnug = m_plugin.Function<OrvWriteBerechnugFn>("WriteBerechnug");
    m_writeErgebnis = m_plugin.Function<OrvWriteErgebnisFn>("WriteErgebnis");
    m_stopp = m_plugin.Function<OrvStoppDAOFn>("StoppDAO");
    if (!m_get) {
        if (error)
            *error = "GetProjektDaten fehlt";
        m_plugin.Unload();
        m_stopp = nullptr;
        return false;
    }
    return true;
}

int CWebShopImport::WriteErgebnis(const std::string &projectId, const char *code, const CString &text) {
    if (!m_writeErgebnis)
        return 0;
    return m_writeErgebnis(projectId.c_str(), code, ToDisk(text).c_str(), "", "", 0);
}

bool CWebShopImport::Import(COrvalinDoc &doc, const std::string &projectId, std::FILE *log) {
    CString text;
    if (char *data = m_get(projectId.c_str())) {
        text = orv::DiskToUtf8(data).c_str();
        if (m_free)
            m_free(data);
    }
    CString messages;
    if (!BuildFromText(doc, text, messages)) {
        if (messages.IsEmpty())
            messages = "Keine Projektdaten";
        WriteErgebnis(projectId, "00", messages);
        std::fprintf(log, "%s\n", messages.c_str());
        return false;
    }
    return true;
}

bool CWebShopImport::BuildFromText(COrvalinDoc &doc, const CString &text, CString &messages) {
    COrvalinDoc::CScope scope(doc);
    CTagParser p;
    int pos = 0;
    bool found = false;
    while (p.FindNextTag(text.c_str(), pos)) {
        if (p.IsClosingTag())
            break;
        if (!(p.GetTagName() == "TARKELO"))
            continue;
        found = true;
        const auto attribute = [&p](const char *key) {
            CString value;
            p.GetAttribute(key, value);
            return value;
        };
        const CString anrede = attribute("ANREDE"), vorname = attribute("VORNAME"), name = attribute("NAME");
        CString line1;
        if (!(anrede == "-"))
            line1 = anrede + " ";
        if (!vorname.IsEmpty())
            line1 += vorname + " ";
        if (!name.IsEmpty())
            line1 += name + " ";
        CProjekt &pr = doc.Projekt();
        pr.m_EName1.SetValue(line1);
        pr.m_EName2.SetValue(attribute("FIRMA"));
        pr.m_EStrasse.SetValue(attribute("ANSCHRIFT"));
        pr.m_EPlz.SetValue(attribute("PLZ"));
        pr.m_EOrt.SetValue(attribute("ORT"));
        pr.m_EEmail.SetValue(attribute("EMAIL"));
        pr.SetOwnerStatus(VRQ_OK);

        const long wrznr = p.GetIntAttribute("WRZNR", 0);
        CWaerme probe;
        if (!g_lookup || !g_lookup(probe, wrznr)) {
            const CString m = CString::Formatted("WRZNR = %ld", wrznr) + " Finde DB nicht";
            AfxMessageBox(m);
            messages = m;
            return false;
        }
        CAufBauE &a = doc.AufBauE();
        if (probe.m_PwuFlag)
            a.m_Druck.SetValue(1);
        a.m_Feuchte.SetValue(1);
        a.m_Lage.SetValue(p.GetIntAttribute("LAGE", 0));
        const int art = p.GetIntAttribute("ART", 0);
        a.m_Config.SetValue(art == 0 ? (probe.m_PwuFlag ? 0x10000120 : 0x10000110) : 0x10000000);
        a.m_VarianteName.SetValue(CString());
        a.SetOwnerStatus(VRQ_OK);
        a.GetGrunddaten().SetOwnerStatus(VRQ_OK);
        doc.BuildSingleStructure();
        if (doc.Waerme().GetSize() == 0 || doc.Schorn().GetSize() == 0) {
            messages += "Projekt unvollständig";
            return false;
        }
        CWaerme *w = doc.Waerme().GetAt(0);
        w->CopyFrom(probe);
        w->SetAufBauE(&a);
        TestLimits(*w, messages);
        const bool big = w->m_Qn.GetValue() >= 30.0;
        doc.AufRaum().m_ZuluftArt.SetValue(big ? ZULUFT_HEIZRAUM : ZULUFT_VERBUND);
        doc.AufRaum().ApplyKindRule();
        TestLimits(doc.AufRaum(), messages);
        double rauh = 0, rausen = 0, rschacht = 0;
        if (doc.Verb().GetSize() > 0) {
            CVerb *v = doc.Verb().GetAt(0);
            v->m_Wangendicke.SetState(2);
            v->m_Rauigkeit.SetState(2);
            v->m_RauigkeitAussen.SetState(2);
            v->m_Wand.SetLayerMaterialByNr(p.GetIntAttribute("SYSVERB", 0), 0, &rauh, &rausen, &rschacht, 0);
            v->m_WandArt.SetValue(6);
            v->m_Wdw.SetState(3);
            v->m_L.SetValue(p.GetDoubleAttribute("LV", 0.0));
            v->m_H.SetValue(p.GetDoubleAttribute("HV", 0.0));
            v->m_QForm.SetValue(0);
            double d = p.GetDoubleAttribute("DHV", 0.0);
            if (d == 0.0)
                d = v->FindNearestTableSize(w->m_Dhw.GetValue(), nullptr);
            v->m_Dh.SetValue(d);
            v->SetCrossSection(d, 0, 0, 0, 0, 0, 0, 0);
            TestLimits(*v, messages);
        }
        CSchorn *c = doc.Schorn().GetAt(0);
        c->m_Wangendicke.SetState(2);
        c->m_Rauigkeit.SetState(2);
        c->m_RauigkeitAussen.SetState(2);
        c->m_Wand.SetLayerMaterialByNr(p.GetIntAttribute("SYSSCHORN", 0), 0, &rauh, &rausen, &rschacht, 0);
        c->m_WandArt.SetValue(6);
        c->m_Wdw.SetState(3);
        const double h = p.GetDoubleAttribute("HOEHE", 0.0);
        c->m_L.SetValue(h);
        c->m_H.SetValue(h);
        c->m_Aufbauhoehe.SetValue(p.GetDoubleAttribute("HGES", 0.0));
        c->m_QForm.SetValue(0);
        double d = p.GetDoubleAttribute("DH", 0.0);
        if (d == 0.0) {
            const double dv = doc.Verb().GetSize() > 0 ? doc.Verb().GetAt(0)->m_Dh.GetValue() : 0.0;
            d = c->FindNearestTableSize(dv, nullptr);
            doc.SetOptimierung(true);
        }
        c->m_Dh.SetValue(d);
        c->SetCrossSection(d, 0, 0, 0, 0, 0, 0, 0);
        if (c->GetBauart() != 0) {
            // a liner in a shaft: the shop gives the shaft's size; its wall is brick
            int shape = p.GetIntAttribute("QFORM_S", 0);
            if (shape < 0 || shape > 3)
                shape = 0;
            const double w1 = p.GetDoubleAttribute("LW1_S", 0.0), w2 = p.GetDoubleAttribute("LW2_S", 0.0);
            c->m_SchachtFrei = 1;
            // the gap lies between the liner's outer wall and the shaft
            c->m_DickeInnen.SetValue(c->m_Wand.m_Schicht[0].m_Dicke.GetValue());
            c->m_DickeSchacht.SetValue(kShopShaftWall);
            c->m_Wand.SetLayerValue(4, kShopShaftMaterial, kShopShaftWall);
            c->SetCrossSection(d, 0, 0, 0, w1, w1, w2, shape);
            UpdateCrossSection(c->m_QFormSchacht.GetValue(), c->m_DhSchacht, c->m_Weite1Schacht,
                               c->m_Weite2Schacht, c->m_DickeSchacht.GetValue(), c->m_ASchacht, c->m_USchacht,
                               c->m_UaSchacht, c->m_DhaSchacht);
        }
        c->m_Zeta.AddPresetFitting(doc.AufBauE().m_Druck.GetValue() ? 12 : 23, 87.0, 0, 4, 1);
        TestLimits(*c, messages);
        doc.SKopf().m_Muendung.ResetToOpenOutlet();
        doc.SKopf().SetOwnerStatus(VRQ_OK);
    }
    return found && messages.IsEmpty();
}

int CWebShopImport::WriteResultsToWebShop(COrvalinDoc &doc, const std::string &projectId, int mode) {
    if (!m_writeErgebnis)
        return 0;
    int calls = 0;
    int group = 0;
    int j = -1;
    int counter = 0;
    int cookie = 0;
    CString label, value, unit;
    while (doc.SKopf().GetValueLines(cookie, label, value, unit, 0, mode * 65536)) {
        ++j;
        ++counter;
        if (label.IsEmpty())
            continue;
        const int at = label.Find('@');
        if (at >= 0) {
            label = label.Left(at);
            j = 0;
        }
        CString title;
        if (j == 0) {
            const CString code = CString::Formatted("%d0", group);
            ++calls;
            if (!m_writeErgebnis(projectId.c_str(), code.c_str(), group == 0 ? "Volllast" : "Teillast", "",
                                 "", 0))
                return calls;
            ++group;
            title = "Druckbedingung";
        } else if (j == 2) {
            title = "Temperaturbedingung";
        }
        const CString code = CString::Formatted("%02d", counter);
        const CString shown = value + " " + unit;
        ++calls;
        if (!m_writeErgebnis(projectId.c_str(), code.c_str(), ToDisk(title).c_str(), ToDisk(label).c_str(),
                             ToDisk(shown).c_str(), value.GetLength() > 0 && value[0] == '-' ? 0 : 1))
            return calls;
    }
    return calls;
}

void CWebShopImport::SetExchangeTextBuilder(TextBuilder builder) {
    g_textBuilder = builder;
}

void CWebShopImport::HandOver(COrvalinDoc &doc, const std::string &projectId,
                              const std::string &programFolder) {
    // The stored project first, then the result lines and the offer program.
    if (m_writeBerechnug) {
        try {
            const std::vector<uint8_t> bytes = doc.StoreToBytes();
            m_writeBerechnug(projectId.c_str(), bytes.data(), bytes.size());
        } catch (const CException &) {
            // A project that cannot be stored is not handed back; the results still are.
        }
    }
    WriteResultsToWebShop(doc, projectId, 1);
    if (!g_textBuilder)
        return;
    const CString path = FindFileNoCase(CString((programFolder + "/KVR").c_str()));
    const std::string p = path.c_str();
    RunOfferProgram(g_textBuilder(doc), projectId, programFolder, p.substr(p.rfind('/') + 1), nullptr);
}

bool CWebShopImport::RunOfferProgram(const CString &exchangeText, const std::string &projectId,
                                     const std::string &folder, const std::string &kvrName,
                                     std::string *error) {
    if (!orv::ext::IsPlainId(projectId)) {
        if (error)
            *error = "Projekt-ID ist keine einfache Kennung";
        return false;
    }
    const std::string file = folder + "/" + projectId + ".SNV";
    const std::string bytes = ToDisk(exchangeText);
    try {
        WriteFileAtomically(CString(file.c_str()), bytes.data(), bytes.size());
    } catch (const CException &) {
        if (error)
            *error = "Austauschdatei nicht schreibbar";
        return false;
    }
    const std::string tag = "<TARKELO FORMAT=1 PROJEKTID=\"" + projectId + "\"></TARKELO>";
    int code = 0;
    const bool started = orv::ext::RunProgramAndWait(folder, kvrName, {tag}, &code, error);
    std::remove(file.c_str());
    return started;
}
