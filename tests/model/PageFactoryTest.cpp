#include <gtest/gtest.h>

#include <typeinfo>

#include "model/CAufBauE.h"
#include "model/CGrunddaten.h"
#include "model/DataObjectTestSupport.h"
#include "model/ModelPages.h"
#include "model/PageFactory.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// A window that stands for the user: on take-over it writes a value into the page's copy.
class CTypingView : public IPageView {
public:
    CTypingView(CDlgGrunddaten &page, double se) : m_page(page), m_se(se) {}
    void TakeOver() override { m_page.GetGrunddaten().m_Se.SetValue(m_se); }

private:
    CDlgGrunddaten &m_page;
    double m_se;
};

class CTypingFactory : public IPageFactory {
public:
    std::unique_ptr<IPageView> CreateView(COrvDialog &page, unsigned templateId, CWnd *,
                                          const CString &) override {
        ++m_nCalls;
        auto *gd = dynamic_cast<CDlgGrunddaten *>(&page);
        if (templateId != 153 || !gd)
            return nullptr;
        return std::make_unique<CTypingView>(*gd, 1.3);
    }
    int m_nCalls = 0;
};

class PageFactoryTest : public testing::Test {
protected:
    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestModelDoc doc{false};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
};

TEST_F(PageFactoryTest, TheRecordingFactorySeesEveryPageByDialogIdAndDataClass) {
    ASSERT_EQ(GetPageFactory(), nullptr);
    {
        CRecordingPageFactory recording;
        EXPECT_EQ(GetPageFactory(), &recording);
        CGrunddaten gd;
        CPageList pages;
        gd.CreatePages(&pages, nullptr);
        gd.CreatePages(&pages, nullptr);
        ASSERT_EQ(recording.TemplateIds(), (std::vector<unsigned>{153u, 153u}));
        EXPECT_EQ(*recording.m_Entries[0].dataClass, typeid(CDlgGrunddaten));
        EXPECT_EQ(recording.m_Entries[1].page, pages.GetAt(1));
        EXPECT_EQ(pages.GetAt(0)->GetView(), nullptr); // the recording gives no windows
    }
    EXPECT_EQ(GetPageFactory(), nullptr);
}

TEST_F(PageFactoryTest, TheWindowOfAPageWritesItsEntriesIntoThePageBeforeTheTakeOver) {
    CTypingFactory factory;
    SetPageFactory(&factory);
    CGrunddaten gd;
    CPageList pages;
    gd.CreatePages(&pages, nullptr);
    SetPageFactory(nullptr);
    ASSERT_EQ(factory.m_nCalls, 1);
    COrvDialog *page = pages.GetAt(0);
    ASSERT_NE(page->GetView(), nullptr);
    EXPECT_NE(gd.m_Se.GetValue(), 1.3);
    page->TakeOver();
    gd.ApplyDialog(&pages, nullptr, nullptr);
    EXPECT_EQ(gd.m_Se.GetValue(), 1.3);
    EXPECT_EQ(doc.modified, 1);
}

} // namespace
