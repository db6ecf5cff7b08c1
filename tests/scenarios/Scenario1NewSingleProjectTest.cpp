#include <gtest/gtest.h>

#include "ScenarioSupport.h"

namespace {

// Names of the pages of the master dialog and the tree, for the walk below.
std::string Describe(scen::Program &p) {
    std::string out;
    if (COrvMasterDLG *m = p.Master()) {
        out += m->isVisible() ? "master visible\n" : "master hidden\n";
        QTreeWidget *tree = m->Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out += "  item " + tree->topLevelItem(i)->text(0).toStdString() + "\n";
        for (orvui::COrvDialog *page : m->Pages())
            out += std::string("  page ") + typeid(*page).name() + (page->isVisible() ? " *" : "") + "\n";
    }
    return out;
}

} // namespace

TEST(Scenario1, Walk) {
    scen::ProgramFolder folder;
    scen::Program p(scen::StartNew(false, "s1_0_start_dialog"));
    ASSERT_TRUE(p.started);
    EXPECT_EQ(p.startDialogs, 1);
    ASSERT_NE(p.Doc(), nullptr);
    std::cout << Describe(p);
    scen::Keep(*p.Main(), "s1_1_new_project");
    std::cout << scen::Boxes(folder.recorder);
}
