#include "app/CSplitterFrame.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QSplitter>
#include <algorithm>

#include "app/CFunkView.h"
#include "app/COrvalinView.h"
#include "app/ProjectWindowFactory.h"
#include "document/COrvalinDoc.h"

namespace {
constexpr int kFirstPaneId = 59648;
}

CSplitterFrame::CSplitterFrame(COrvalinDoc *doc, QWidget *parent) : QMdiSubWindow(parent), m_pDoc(doc) {
    OnCreateClient();
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                const bool was = before.testFlag(Qt::WindowActive);
                const bool is = now.testFlag(Qt::WindowActive);
                if (m_pView && was != is)
                    m_pView->OnActivateView(is);
            });
}

CSplitterFrame::~CSplitterFrame() {
    // the sub-window's own destructor still changes its state: nothing of this frame may
    // hear of it then
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
    // the panes go before the document they show
    delete m_pSplitter;
    m_pSplitter = nullptr;
    m_pFunk = nullptr;
    m_pView = nullptr;
    m_pOwnedDoc.reset();
}

bool CSplitterFrame::OnCreateClient() {
    if (m_bSplitter)
        return true;
    if (!m_pDoc)
        return false;
    m_pSplitter = new QSplitter(Qt::Horizontal);
    SetDlgCtrlID(m_pSplitter, kFirstPaneId);
    m_pFunk = new CFunkView(m_pDoc, m_pSplitter);
    m_pView = new COrvalinView(m_pDoc, m_pSplitter);
    m_pSplitter->addWidget(m_pFunk);
    m_pSplitter->addWidget(m_pView);
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    m_pFunk->SetProjectView(m_pView);
    setWidget(m_pSplitter);
    setWindowTitle(QString::fromUtf8(m_pDoc->GetPathName().c_str()));
    m_pView->setFocus(Qt::OtherFocusReason);
    m_bSplitter = 1;
    return true;
}

void CSplitterFrame::TakeDocument(std::unique_ptr<COrvalinDoc> doc) {
    if (doc.get() == m_pDoc)
        m_pOwnedDoc = std::move(doc);
}

void CSplitterFrame::OnInitialUpdate() {
    if (!m_bSplitter)
        return;
    m_pFunk->OnInitialUpdate();
    m_pView->OnInitialUpdate();
    OnSize();
}

void CSplitterFrame::ActivateFrame(int showState) {
    if (showState < 0)
        showMaximized();
    else
        setWindowState(static_cast<Qt::WindowStates>(showState));
    show();
}

void CSplitterFrame::OnSize() {
    if (!m_bSplitter)
        return;
    int w = width();
    if (QMdiArea *area = mdiArea())
        w = area->viewport()->width();
    const int left = std::max(w / 4, 10);
    const int total = std::max(m_pSplitter->width(), left + std::max(w / 12, 10));
    m_pSplitter->setSizes({left, std::max(total - left, 10)});
}

void CSplitterFrame::resizeEvent(QResizeEvent *e) {
    QMdiSubWindow::resizeEvent(e);
    OnSize();
}

void CSplitterFrame::closeEvent(QCloseEvent *e) {
    // what the open pages hold counts as a change, which the question asks for
    if (m_pDoc)
        m_pDoc->ClosePagesOfViews(1, -1);
    if (m_pDoc && !m_pDoc->SaveModified()) {
        e->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(e);
}

LRESULT CSplitterFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND)
        return 0;
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (id == ID_FILE_SAVE && m_pDoc) {
        m_pDoc->OnFileSave();
        return 1;
    }
    // new and open belong to the application: the main window carries them out
    QWidget *main = window();
    if (main != this && main)
        return SendMessage(main, message, wParam, lParam);
    return 0;
}

CSplitterFrame *CreateProjectWindow(COrvalinDoc *doc, QWidget *parent) {
    if (!doc)
        return nullptr;
    auto *area = qobject_cast<QMdiArea *>(parent);
    auto *frame = new CSplitterFrame(doc, area ? nullptr : parent);
    if (!frame->OnCreateClient()) {
        delete frame;
        return nullptr;
    }
    if (area)
        area->addSubWindow(frame);
    frame->OnInitialUpdate();
    frame->ActivateFrame();
    return frame;
}

void RegisterProjectWindow() {
    SetProjectWindowFactory(
        [](COrvalinDoc *doc, QWidget *parent) -> QWidget * { return CreateProjectWindow(doc, parent); });
}
