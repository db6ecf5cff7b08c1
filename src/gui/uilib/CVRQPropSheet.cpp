#include "uilib/CVRQPropSheet.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "resources/StringTable.h"
#include "uilib/CVRQSmallDialogs.h"
#include "uilib/VrqMessages.h"

CVRQPropertyPage::CVRQPropertyPage(UINT templateId, UINT, CVRQBase *owner, int promptMode, UINT captionId)
    : CVRQDialog(templateId, nullptr, owner, promptMode), m_nCaptionId(captionId) {
    setWindowFlags(Qt::Widget);
}

CVRQPropSheet *CVRQPropertyPage::Sheet() const {
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *s = dynamic_cast<CVRQPropSheet *>(p))
            return s;
    return nullptr;
}

bool CVRQPropertyPage::OnInitDialog() {
    // the sheet places its pages: no positioning here
    if (m_nPromptMode == 1 && !m_pPrompt) {
        m_pPrompt = new CPromptMessage(this);
        m_pPrompt->setGeometry(0, height() - m_pPrompt->height(), width(), m_pPrompt->height());
    }
    UpdateControlColours();
    return true;
}

bool CVRQPropertyPage::OnKillActive() {
    if (!ExchangeValues(true))
        return false;
    if (m_pOwner)
        CheckValues(); // problems are listed, but do not keep the page
    return true;
}

void CVRQPropertyPage::CloseWithResult() {
    ExchangeValues(true);
    PostMessage(Sheet(), WM_COMMAND, 1, 0);
}

void CVRQPropertyPage::OnOK() {
    m_nResult = 1;
    CVRQDialog::OnOK();
}

LRESULT CVRQPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VRQ_SELECTOBJECT:
        m_nNavKind = static_cast<int>(wParam);
        m_nNavPos = static_cast<int>(lParam);
        PostMessage(this, WM_COMMAND, 1, 0);
        return 1;
    case WM_VRQ_CLOSE:
        m_nResult = static_cast<int>(wParam);
        m_nNavKind = -1;
        m_nNavPos = static_cast<int>(wParam);
        PostMessage(this, WM_COMMAND, 1, 0);
        return 1;
    case WM_COMMAND:
        if ((wParam & 0xFFFF) == 3) {
            m_nResult = 3;
            CloseWithResult();
            return 1;
        }
        break;
    default:
        break;
    }
    return CVRQDialog::WindowProc(message, wParam, lParam);
}

CVRQPropPage::CVRQPropPage(UINT templateId, UINT captionId, CVRQBase *owner)
    : CVRQPropertyPage(templateId, 0, owner, 1, captionId) {}

LRESULT CVRQPropPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        m_bModified = true;
    return CVRQPropertyPage::WindowProc(message, wParam, lParam);
}

LRESULT COrvPropPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id == 40005 || id == 40006 || id == 40001 || id == 32777) {
            m_bModified = true;
            m_nNavKind = -1;
            m_nNavPos = id;
            CloseWithResult();
            return 1;
        }
    }
    return CVRQPropPage::WindowProc(message, wParam, lParam);
}

// ------------------------------------------------------------------ sheet

CVRQPropSheet::CVRQPropSheet(UINT captionId, QWidget *parent, UINT selectPage)
    : QDialog(parent), m_nStartPage(static_cast<int>(selectPage)) {
    setWindowTitle(QtText(LoadStringId(captionId)));
    auto *layout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    layout->addWidget(m_pTabs);
    auto *row = new QHBoxLayout;
    row->addStretch();
    const struct {
        int id;
        unsigned text;
    } kButtons[] = {{1, 106}, {2, 10371}, {57670, 10372}};
    for (const auto &b : kButtons) {
        auto *button = new QPushButton(QtText(LoadStringId(b.text)), this);
        SetDlgCtrlID(button, b.id);
        button->setAutoDefault(false);
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { SendMessage(this, WM_COMMAND, id, 0); });
        row->addWidget(button);
    }
    layout->addLayout(row);
    // leaving a page that refuses its values keeps it active
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int now) {
        if (m_nShown == now)
            return;
        CVRQPropertyPage *old = GetPage(m_nShown);
        if (old && !old->OnKillActive()) {
            QSignalBlocker block(m_pTabs);
            m_pTabs->setCurrentIndex(m_nShown);
            return;
        }
        m_nShown = now;
        if (CVRQPropertyPage *p = GetPage(now))
            p->ExchangeValues(false);
    });
}

void CVRQPropSheet::AddPage(CVRQPropertyPage *page) {
    m_pTabs->addTab(page, QtText(LoadStringId(page->m_nCaptionId)));
}

int CVRQPropSheet::GetPageCount() const {
    return m_pTabs->count();
}

CVRQPropertyPage *CVRQPropSheet::GetPage(int i) const {
    return dynamic_cast<CVRQPropertyPage *>(m_pTabs->widget(i));
}

CVRQPropertyPage *CVRQPropSheet::GetActivePage() const {
    return GetPage(m_pTabs->currentIndex());
}

void CVRQPropSheet::ShowOnStartPage() {
    m_nShown = m_nStartPage;
    {
        QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentIndex(m_nStartPage);
    }
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->InitOnce();
    if (CVRQPropertyPage *p = GetActivePage())
        p->ExchangeValues(false);
    show();
}

int CVRQPropSheet::DoModal() {
    // the sheet shows itself before its loop runs: modal from that first show on, or the loop
    // would run beside windows that still take input
    setWindowModality(Qt::ApplicationModal);
    ShowOnStartPage();
    return exec() == QDialog::Accepted ? 1 : 2;
}

LRESULT CVRQPropSheet::WindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND)
        return 0;
    switch (wParam & 0xFFFF) {
    case 1: {
        const int active = m_pTabs->currentIndex();
        m_nStartPage = active < 0 ? 0 : active;
        if (CVRQPropertyPage *p = GetActivePage())
            if (!p->OnKillActive())
                return 1;
        accept();
        return 1;
    }
    case 2:
        reject();
        return 1;
    case 57670:
        CallHelp(m_nHelpContext, HELP_CONTEXT);
        return 1;
    default:
        return 0;
    }
}
