// The web-shop import and hand-over through a stand-in plugin.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "DocumentTestSupport.h"
#include "components/CSchorn.h"
#include "document/CWebShopImport.h"
#include "model/CZeta.h"
#include "model/ModelTables.h"
#include "platform/mfc/FaultInjection.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {

struct PluginControl {
    void *handle = dlopen(ORV_TEST_PLUGIN_DIR "/libvrq_tarkelo.so", RTLD_NOW | RTLD_NOLOAD);
    ~PluginControl() {
        if (handle)
            dlclose(handle);
    }
    void SetText(const char *t) {
        reinterpret_cast<void (*)(const char *)>(dlsym(handle, "TestSetProjectText"))(t);
    }
    std::string Calls() { return reinterpret_cast<const char *(*)()>(dlsym(handle, "TestCalls"))(); }
    void Reset() { reinterpret_cast<void (*)()>(dlsym(handle, "TestReset"))(); }
};

long g_lastWrznr = -1;
bool Lookup(CWaerme &w, long wrznr) {
    g_lastWrznr = wrznr;
    if (wrznr != 4711)
        return false;
    w.m_Qn.SetValue(30.0);
    w.m_PwuFlag = 1;
    w.m_Dhw.SetValue(0.1);
    return true;
}

} // namespace

TEST(CWebShopImportTest, AbsentPluginEndsTheModeCleanly) {
    CWebShopImport shop;
    std::string error;
    EXPECT_FALSE(shop.Load("/nonexistent-plugin-folder", &error));
    EXPECT_FALSE(error.empty());
}

TEST(CWebShopImportTest, ProjectTextBuildsTheProjectAndResultsGoBack) {
    DocumentTestEnv env;
    CWebShopImport::SetWaermeLookup(&Lookup);
    {
        CWebShopImport shop;
        std::string error;
        ASSERT_TRUE(shop.Load(ORV_TEST_PLUGIN_DIR, &error)) << error;
        PluginControl plugin;
        ASSERT_NE(nullptr, plugin.handle);
        plugin.Reset();

        COrvalinDoc doc;
        CString messages;
        const CString text = "<TARKELO ANREDE=\"-\" VORNAME=Anna NAME=\"Müller\" FIRMA=\"Bau & Co\" "
                             "ANSCHRIFT=\"Weg 1\" PLZ=12345 ORT=Berg EMAIL=a@b.de WRZNR=4711 LAGE=1 ART=0 "
                             "LV=1.5 HV=0.5 DHV=0.13 HOEHE=7.5 HGES=8 DH=0.15></TARKELO>";
        shop.BuildFromText(doc, text, messages);
        EXPECT_EQ(4711, g_lastWrznr);
        EXPECT_EQ(CString("Anna Müller "), doc.Projekt().m_EName1.GetValue());
        EXPECT_EQ(CString("Bau & Co"), doc.Projekt().m_EName2.GetValue());
        EXPECT_EQ(CString("12345"), doc.Projekt().m_EPlz.GetValue());
        EXPECT_EQ(CString("a@b.de"), doc.Projekt().m_EEmail.GetValue());
        EXPECT_EQ(1, doc.AufBauE().m_Druck.GetValue());
        EXPECT_EQ(1, doc.AufBauE().m_Lage.GetValue());
        EXPECT_EQ(0x10000120, doc.AufBauE().m_Config.GetValue());
        ASSERT_GT(doc.Schorn().GetSize(), 0);
        EXPECT_DOUBLE_EQ(7.5, doc.Schorn().GetAt(0)->m_L.GetValue());
        EXPECT_DOUBLE_EQ(0.15, doc.Schorn().GetAt(0)->m_Dh.GetValue());
        // 30 kW exactly: supply through an opening, 3 Pa.
        EXPECT_DOUBLE_EQ(3.0, doc.AufRaum().m_Pl.GetValue());
        EXPECT_EQ(0, doc.AufRaum().m_ZuluftArt.GetValue());

        // The hand-over returns the stored project before any result line.
        plugin.Reset();
        shop.HandOver(doc, "P4711", "/nonexistent-program-folder");
        const std::string calls = plugin.Calls();
        EXPECT_EQ(0u, calls.rfind("WriteBerechnug|P4711|", 0)) << calls;
        EXPECT_NE(std::string::npos, calls.find("|")) << calls;

        // A heat generator the table does not know: the import fails and says so to the shop.
        plugin.Reset();
        plugin.SetText("<TARKELO WRZNR=99></TARKELO>");
        COrvalinDoc other;
        EXPECT_FALSE(shop.Import(other, "P1", stderr));
        EXPECT_EQ("GetProjektDaten|P1\nWriteErgebnis|P1|00|WRZNR = 99 Finde DB nicht|||0\n", plugin.Calls());
        EXPECT_EQ(1u, env.ui.boxes.size());

        // A text whose first tag closes imports nothing.
        plugin.Reset();
        plugin.SetText("</TARKELO><TARKELO WRZNR=4711>");
        COrvalinDoc third;
        EXPECT_FALSE(shop.Import(third, "P2", stderr));
    }
    CWebShopImport::SetWaermeLookup(nullptr);
}

TEST(CWebShopImportTest, OfferProgramGetsTheExchangeFileAndTheTag) {
    TempDir dir;
    const std::string log = dir.file("kvr.log");
    {
        std::ofstream f(dir.path() / "KVR");
        // records its arguments and the exchange file it finds
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" << log << "\"\n"
          << "cat \"" << dir.file("P4711.SNV") << "\" >> \"" << log << "\"\n";
    }
    chmod((dir.path() / "KVR").c_str(), 0700);
    std::string error;
    ASSERT_TRUE(CWebShopImport::RunOfferProgram("<ABGASANLAGE FORMAT=1>Ä</ABGASANLAGE>", "P4711",
                                                dir.path().string(), "KVR", &error))
        << error;
    EXPECT_EQ("[<TARKELO FORMAT=1 PROJEKTID=\"P4711\"></TARKELO>]<ABGASANLAGE FORMAT=1>\xC4</ABGASANLAGE>",
              ReadText(log));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "P4711.SNV"));
    // An exchange file that cannot be written starts nothing and leaves nothing behind: an
    // exchange file of an earlier run stays as it was.
    std::filesystem::remove(log);
    WriteText(dir.file("P4711.SNV"), "earlier");
    {
        orv::fio::FaultPlan plan;
        plan.failSync = 1;
        orv::fio::CScopedFaults faults(plan);
        EXPECT_FALSE(CWebShopImport::RunOfferProgram("x", "P4711", dir.path().string(), "KVR", &error));
    }
    EXPECT_EQ(error, "Austauschdatei nicht schreibbar");
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(ReadText(dir.file("P4711.SNV")), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary file";
    // An id that is no plain id names no file and starts nothing.
    EXPECT_FALSE(CWebShopImport::RunOfferProgram("x", "../P", dir.path().string(), "KVR", &error));
    EXPECT_FALSE(std::filesystem::exists(log));
}

// A liner in a shaft from the shop: the shaft takes the shop's shape and size, its wall is the
// shipped shaft material of 11.5 cm, and the gap between the 0.13 m liner (system 1, 1 mm) and
// the square shaft of 0.20 m is its air layer: (0.20 - 0.132)/2 = 0.034 m.
TEST(CWebShopImportTest, ALinerInAShaftGetsTheShopsShaft) {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    theDatenbank.OpenAll();
    CWebShopImport::SetWaermeLookup(&Lookup);
    {
        CWebShopImport shop;
        COrvalinDoc doc;
        CString messages;
        shop.BuildFromText(
            doc,
            "<TARKELO WRZNR=4711 LAGE=0 ART=0 SYSVERB=51722 LV=1.5 HV=0.5 DHV=0.13 SYSSCHORN=1 "
            "HOEHE=7.5 HGES=8 DH=0.13 QFORM_S=1 LW1_S=0.2 LW2_S=0></TARKELO>",
            messages);
        ASSERT_GT(doc.Schorn().GetSize(), 0);
        CSchorn &s = *doc.Schorn().GetAt(0);
        ASSERT_NE(s.GetBauart(), 0);
        EXPECT_EQ(s.m_QFormSchacht.GetValue(), 1);
        EXPECT_DOUBLE_EQ(s.m_Weite1Schacht.GetValue(), 0.2);
        EXPECT_NEAR(s.m_ASchacht.GetValue(), 0.04, 1e-12);
        EXPECT_NEAR(s.m_USchacht.GetValue(), 0.8, 1e-12);
        MaterialRecord m;
        ASSERT_EQ(ModelTables().ReadMaterial(17, m), 0);
        EXPECT_EQ(s.m_Wand.m_Schicht[4].m_Name.GetValue(), m.bez);
        EXPECT_DOUBLE_EQ(s.m_Wand.m_Schicht[4].m_Dicke.GetValue(), 0.115);
        EXPECT_DOUBLE_EQ(s.m_DickeSchacht.GetValue(), 0.115);
        EXPECT_EQ(s.m_Wand.m_Schicht[3].m_nLuft, 1);
        EXPECT_NEAR(s.m_Wand.m_Schicht[3].m_Dicke.GetValue(), 0.034, 1e-9);
        // The appliance works with overpressure: the chimney's entry is the shipped junction
        // inlet "Abzweig (Einführung)" at the shop's 87°.
        const CZetaEintrag *entry = nullptr;
        for (int i = 0; i < CZeta::kFreieEintraege && !entry; ++i)
            if (s.m_Zeta.Eintrag(i).m_nTyp == 12)
                entry = &s.m_Zeta.Eintrag(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_Text.GetValue(), CString("Abzweig (Einführung)"));
        EXPECT_EQ(entry->m_Anzahl.GetValue(), 1);
        EXPECT_DOUBLE_EQ(entry->m_Winkel.GetValue(), 87.0);
    }
    CWebShopImport::SetWaermeLookup(nullptr);
    theDatenbank.CloseAll();
}
