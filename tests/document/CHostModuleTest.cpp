// The online-service mode: the stored calculation from the host module, the hand-over on
// save and the question before closing, through a stand-in host module.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "DocumentTestSupport.h"
#include "ProjectFileTestSupport.h"
#include "document/CHostModule.h"
#include "support/TestSupport.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

struct HostControl {
    void *handle = dlopen(ORV_TEST_PLUGIN_DIR "/libvrq_host.so", RTLD_NOW | RTLD_NOLOAD);
    ~HostControl() {
        if (handle)
            dlclose(handle);
    }
    template <class F> F Fn(const char *name) { return reinterpret_cast<F>(dlsym(handle, name)); }
    void SetStored(const std::vector<uint8_t> &b) {
        Fn<void (*)(const unsigned char *, std::size_t)>("TestHostSetStored")(b.data(), b.size());
    }
    std::string Calls() { return Fn<const char *(*)()>("TestHostCalls")(); }
    std::vector<uint8_t> Written() {
        std::size_t n = 0;
        const unsigned char *p = Fn<const unsigned char *(*)(std::size_t *)>("TestHostWritten")(&n);
        return std::vector<uint8_t>(p, p + n);
    }
    void Reset() { Fn<void (*)()>("TestHostReset")(); }
};

// The online-service mode with the stand-in host loaded, for one test.
struct OnlineScope {
    explicit OnlineScope(int anlage, int berechnung) {
        std::string error;
        loaded = CHostModule::Instance().Load(ORV_TEST_PLUGIN_DIR, &error);
        CHostModule::Instance().SetOnlineService(true, anlage, berechnung);
    }
    ~OnlineScope() {
        CHostModule::Instance().SetOnlineService(false);
        CHostModule::Instance().Unload();
    }
    bool loaded = false;
};

} // namespace

TEST(CHostModuleTest, StoredCalculationOfTheHostBecomesTheProject) {
    DocumentTestEnv env;
    OnlineScope online(17, 42);
    ASSERT_TRUE(online.loaded);
    HostControl host;
    ASSERT_NE(nullptr, host.handle);
    host.Reset();
    // a multiple-occupancy project of three appliances, as the host stored it
    const std::vector<uint8_t> stored =
        ReadBytes(fs::path(ORV_SOURCE_DIR) / "examples" / "Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_FALSE(stored.empty());
    host.SetStored(stored);
    COrvalinDoc doc;
    CString path;
    EXPECT_TRUE(doc.ImportTolvekProject("/nonexistent-service-folder/", &path));
    EXPECT_EQ(host.Calls(), "ReadBerechnung|42\n");
    EXPECT_EQ(doc.Waerme().GetSize(), 3);
    EXPECT_EQ(doc.StoreToBytes(), stored) << "read whole, nothing lost";
    EXPECT_TRUE(path.IsEmpty()) << "a stored calculation sets no path";

    // a damaged hand-over is refused and the document keeps what it held
    std::vector<uint8_t> damaged(stored.begin(), stored.begin() + stored.size() / 2);
    host.SetStored(damaged);
    EXPECT_ANY_THROW(doc.ImportTolvekProject("/nonexistent-service-folder/", &path));
    EXPECT_EQ(doc.StoreToBytes(), stored);
}

TEST(CHostModuleTest, WithoutCalculationIdTheServiceTextFileIsRead) {
    DocumentTestEnv env;
    OnlineScope online(17, 0);
    HostControl host;
    ASSERT_NE(nullptr, host.handle);
    host.Reset();
    TempDir folder;
    {
        std::ofstream f(folder.path() / "Orvalin.txt", std::ios::binary);
        f << "[Liegenschaft]\r\nKd-Nr=K-77\r\n";
    }
    COrvalinDoc doc;
    CString path;
    EXPECT_TRUE(doc.ImportTolvekProject((folder.path().string() + "/").c_str(), &path));
    EXPECT_EQ(host.Calls(), "") << "an id of 0 never asks the host";
    EXPECT_EQ(doc.Projekt().m_Nummer.GetValue(), CString("K-77"));
    EXPECT_TRUE(fs::exists(folder.path() / "Orvalin.txt")) << "kept until the project is saved";
}

TEST(CHostModuleTest, SavingHandsTheProjectToTheHost) {
    DocumentTestEnv env;
    OnlineScope online(17, 42);
    HostControl host;
    ASSERT_NE(nullptr, host.handle);
    host.Reset();
    TempDir folder;
    COrvalinDoc doc;
    BuildSoProject(doc);
    const fs::path file = folder.path() / "K-77.OV1";
    doc.SetPathName(file.c_str(), false);
    doc.SetModifiedFlag(true);
    const std::vector<uint8_t> expected = doc.StoreToBytes();
    EXPECT_TRUE(doc.OnFileSave());
    // an uncalculated project has no result lines: empty texts, flags 0
    EXPECT_EQ(host.Calls(), "WriteBerechnung|17|0|42|||0|0\n");
    EXPECT_EQ(host.Written(), expected);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(fs::exists(file)) << "no file is written in the online-service mode";

    host.Reset();
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.OnFileSaveAs());
    EXPECT_EQ(host.Calls().rfind("WriteBerechnung|17|0|42|", 0), 0u);
}

TEST(CHostModuleTest, OnlineQuestionBeforeClosingNamesTheProjectNumber) {
    DocumentTestEnv env;
    OnlineScope online(17, 42);
    HostControl host;
    ASSERT_NE(nullptr, host.handle);
    host.Reset();
    COrvalinDoc doc;
    BuildSoProject(doc);
    doc.Projekt().m_Nummer.SetValue("K-77");
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(doc.SaveModified()) << "not modified: no question";
    EXPECT_TRUE(env.ui.boxes.empty());
    doc.SetModifiedFlag(true);
    env.ui.answers = {IDCANCEL, IDNO, IDYES};
    EXPECT_FALSE(doc.SaveModified());
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_EQ(env.ui.boxes[0].text, CString("Änderungen von K-77 in online.orvalin.example speichern ?"));
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(host.Calls(), "");
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(host.Calls().rfind("WriteBerechnung|", 0), 0u) << "Yes hands the project over";
    EXPECT_FALSE(doc.IsModified());
}

TEST(CHostModuleTest, WithoutHostTheOnlineSaveWritesTheFile) {
    DocumentTestEnv env;
    CHostModule::Instance().SetOnlineService(true, 17, 42);
    TempDir folder;
    COrvalinDoc doc;
    BuildSoProject(doc);
    const fs::path file = folder.path() / "K-77.OV1";
    doc.SetPathName(file.c_str(), false);
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.OnFileSave());
    CHostModule::Instance().SetOnlineService(false);
    EXPECT_TRUE(fs::exists(file)) << "nothing is lost when no host takes the project";
    EXPECT_EQ(ReadBytes(file), doc.StoreToBytes());
}

TEST(CHostModuleTest, HostImportBuildsTheProjectItHandsOver) {
    DocumentTestEnv env("[Global]\r\nDatPfad=/projekte/online\r\n");
    OnlineScope online(17, 0);
    HostControl host;
    ASSERT_NE(nullptr, host.handle);
    host.Reset();
    COrvalinDoc doc;
    doc.ImportFromHost();
    ASSERT_EQ(doc.IsMehrfach(), 1);
    ASSERT_EQ(doc.Waerme().GetSize(), 3);
    // every heat generator in array order, then the chimney and the project data
    std::string expected = "Start\nGetAufbau|" + std::to_string(doc.AufBauE().m_BelegAnzahl.size()) + "\n";
    for (int i = 0; i < 3; ++i)
        expected += "GetWrzVerb|" + std::to_string(doc.Waerme().GetAt(i)->GetId1()) + "|" +
                    std::to_string(doc.Waerme().GetAt(i)->GetId2()) + "\n";
    EXPECT_EQ(host.Calls(), expected + "GetSchorn\nGetProjekt\nStoppDAO\n");
    for (int i = 0; i < 3; ++i) {
        const CWaerme &w = *doc.Waerme().GetAt(i);
        EXPECT_DOUBLE_EQ(w.m_Qn.GetValue(), 10.0 * w.GetId1() + w.GetId2()) << i;
        EXPECT_EQ(w.m_Hersteller.GetValue(), CString("Hersteller ÄG")) << "read in the disk code page";
        EXPECT_EQ(w.m_Typ.GetValue(), CString(std::string(50, 'T').c_str())) << "cut at the buffer's end";
        const CVerb &v = *doc.Verb().GetAt(i);
        EXPECT_DOUBLE_EQ(v.m_L.GetValue(), 1.0 + w.GetId2());
        EXPECT_NEAR(v.m_A.GetValue(), 0.25 * M_PI * 0.13 * 0.13, 1e-9) << "its cross-section worked out";
        EXPECT_EQ(v.m_Rauigkeit.GetState(), 2);
    }
    const CSchorn &s = *doc.Schorn().GetAt(0);
    EXPECT_DOUBLE_EQ(s.m_Weite1.GetValue(), 0.2) << "a square section's first width is the diameter";
    EXPECT_NEAR(s.m_A.GetValue(), 0.04, 1e-12);
    EXPECT_EQ(doc.Projekt().m_EName1.GetValue(), CString("T0"));
    EXPECT_EQ(doc.Projekt().m_SOrt.GetValue(), CString("T9"));
    EXPECT_EQ(doc.Projekt().m_Nummer.GetValue(), CString("P-4711"));
    EXPECT_DOUBLE_EQ(doc.AufRaum().m_Pl.GetValue(), 3.0);
    EXPECT_EQ(doc.GetPathName(), CString("/projekte/online/P-4711.OV3"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsCalculated());

    // the installation room's draught: 3,0 Pa, but a room whose page sets it by its kind takes
    // what the page gives that kind, the program's
    const struct {
        int kind;
        double pl;
        int state;
    } rooms[] = {{ZULUFT_HEIZRAUM, 3.0, WS_PROGRAMM},
                 {ZULUFT_VERBUND, 4.0, WS_PROGRAMM},
                 {ZULUFT_MANUELL, 3.0, WS_EINGABE}};
    for (const auto &r : rooms) {
        SCOPED_TRACE(r.kind);
        host.Reset();
        doc.AufRaum().m_ZuluftArt.SetValue(r.kind);
        doc.AufRaum().m_Pl.SetValue(7.0);
        doc.AufRaum().m_Pl.SetState(WS_EINGABE);
        doc.ImportFromHost();
        EXPECT_DOUBLE_EQ(doc.AufRaum().m_Pl.GetValue(), r.pl);
        EXPECT_EQ(doc.AufRaum().m_Pl.GetState(), r.state);
    }
}

TEST(CHostModuleTest, HostImportKeepsTheDocumentWhenTheHostHasNothingAndBoundsWhatItHands) {
    // the project folder of the online service: the project's companion file goes there
    TempDir folder;
    DocumentTestEnv env("[Global]\r\nDatPfad=" + folder.path().string() + "\r\n");
    OnlineScope online(17, 0);
    HostControl host;
    ASSERT_NE(nullptr, host.handle);
    host.Reset();
    auto setStart = host.Fn<void (*)(int, int)>("TestHostSetStart");
    COrvalinDoc doc;
    BuildSoProject(doc);
    const std::vector<uint8_t> before = doc.StoreToBytes();
    setStart(0, 0);
    doc.ImportFromHost();
    EXPECT_EQ(host.Calls(), "Start\nStoppDAO\n");
    EXPECT_EQ(doc.StoreToBytes(), before);

    // counts no make-up can hold are held to its dimensions
    host.Reset();
    setStart(1, 1);
    doc.ImportFromHost();
    const CAufBauE &a = doc.AufBauE();
    EXPECT_EQ(a.m_AnzBelegungen.GetValue(), static_cast<int>(a.m_BelegAnzahl.size()));
    EXPECT_EQ(a.m_BelegAnzahl[0].GetValue(), a.GetBelegFst());
    EXPECT_EQ(a.m_BelegAnzahl[1].GetValue(), 0);
    EXPECT_EQ(a.m_Anordnung.GetValue(), 2);
}
