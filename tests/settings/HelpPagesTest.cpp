// The shipped help pages against the program's help table: every command, window and prompt
// the table knows opens a page of its own, every page is a topic the program can ask for, and
// the pages are plain, whole HTML whose links all lead to a page that is there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "settings/HelpTable.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHelp = fs::path(ORV_SOURCE_DIR) / "data" / "help";

std::string Read(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool ValidUtf8(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0 || i + static_cast<size_t>(more) >= s.size())
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

struct HelpMultiDoc : IDocInfoProvider {
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg, double *) override {
        return code == DI_IS_MULTI ? multi : 0;
    }
    int multi = 0;
};

// The page the viewer opens for a topic: its own, or the index for topic 1.
fs::path PageOf(int topic) {
    return kHelp / (topic == 1 ? std::string("index.html") : std::to_string(topic) + ".html");
}

} // namespace

TEST(HelpPages, EveryHelpDataOfTheTableOpensAPageOfItsOwn) {
    orvtest::TempDir dir;
    orvtest::ScopedSettings settings(dir.file("orvalin.ini"));
    HelpMultiDoc doc;
    COrvalinApp::CCurrentDocScope scope(theApp, &doc);
    const std::vector<unsigned> data = HelpTableData();
    ASSERT_GT(data.size(), 40u);
    std::set<int> topics;
    for (int multi : {0, 1}) {
        doc.multi = multi;
        for (unsigned d : data) {
            const int topic = theApp.GetHelpTopic(d);
            topics.insert(topic);
            EXPECT_TRUE(fs::is_regular_file(PageOf(topic))) << "help data " << d << " -> topic " << topic;
        }
    }
    // the project window's two topics are both there
    EXPECT_TRUE(topics.count(221) && topics.count(229));
}

TEST(HelpPages, PagesArePlainWholeHtmlOfTopicsWithWorkingLinks) {
    ASSERT_TRUE(fs::is_regular_file(kHelp / "index.html"));
    const std::regex pageName(R"((\d+)\.html)");
    const std::regex link(R"(href=\"([^\"]*)\")");
    int pages = 0;
    std::set<std::string> linkedFromIndex;
    for (const auto &entry : fs::directory_iterator(kHelp)) {
        const std::string name = entry.path().filename().string();
        const std::string text = Read(entry.path());
        SCOPED_TRACE(name);
        std::smatch m;
        if (name != "index.html") {
            ASSERT_TRUE(std::regex_match(name, m, pageName)) << "a page that no topic opens";
            EXPECT_TRUE(COrvalinApp::IsHelpTopic(std::stoi(m[1].str())))
                << "a number the program never asks for";
            ++pages;
        }
        EXPECT_TRUE(ValidUtf8(text));
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(text.find("<title>"), std::string::npos);
        EXPECT_NE(text.find("</html>"), std::string::npos);
        EXPECT_EQ(text.find("<script"), std::string::npos);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator();
             ++it) {
            const std::string target = (*it)[1].str();
            EXPECT_EQ(target.find(':'), std::string::npos) << target << " leaves the help";
            EXPECT_TRUE(fs::is_regular_file(kHelp / target)) << "broken link " << target;
            if (name == "index.html")
                linkedFromIndex.insert(target);
        }
    }
    EXPECT_GT(pages, 60);
    // the index reaches every page
    for (const auto &entry : fs::directory_iterator(kHelp)) {
        const std::string name = entry.path().filename().string();
        if (name != "index.html") {
            EXPECT_TRUE(linkedFromIndex.count(name)) << name << " is not in the index";
        }
    }
}
