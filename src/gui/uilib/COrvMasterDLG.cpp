#include "uilib/COrvMasterDLG.h"

#include <QMainWindow>
#include <QScreen>
#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include "appliances/CAufRaum.h"
#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "components/CAbgasAbluft.h"
#include "components/CNebenLuft.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/CWTauscher.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CGrunddaten.h"
#include "model/CProjekt.h"
#include "model/ProjektPages.h"
#include "platform/qt/QtText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CPageFactory.h"
#include "uilib/ProjectScope.h"
#include "uilib/VrqMessages.h"

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr UINT kCalculate = 40005;

// The status images: 0 not checked, 1 without errors, 2 with errors (3 as 0).
QIcon StatusIcon(int image) {
    static QIcon icons[3];
    const int i = image == 1 || image == 2 ? image : 0;
    if (icons[i].isNull()) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fill[3] = {QColor(255, 220, 0), QColor(0, 170, 0), QColor(220, 0, 0)};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fill[i]);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2));
        if (i == 1)
            p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(11.5, 5)}));
        else if (i == 2) {
            p.drawLine(QPointF(5, 5), QPointF(11, 11));
            p.drawLine(QPointF(11, 5), QPointF(5, 11));
        } else {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(QPointF(8, 4), QPointF(8, 9));
            p.drawPoint(QPointF(8, 12));
        }
        icons[i] = QIcon(pm);
    }
    return icons[i];
}

void SetItemStatus(QTreeWidgetItem *item, int image) {
    item->setData(0, kImageRole, image);
    item->setIcon(0, StatusIcon(image));
}

// A page for a model page that no window page was registered for: its caption and template.
class CPlainPage : public orvui::COrvDialog {
public:
    CPlainPage(CVRQBase *owner) : orvui::COrvDialog(0, nullptr, owner, 0) {}
};

} // namespace

void COrvMasterDLG::SyncSketchRoot() {
    // A rebuilt structure rebuilds the project's symbol tree: the old root is gone.
    CNavigate *root = m_pDoc ? m_pDoc->GetNavRoot() : nullptr;
    if (root == m_pSketchRoot)
        return;
    m_pSketchRoot = root;
    if (m_pNavPicture && orvui::NavPictureRootFunction())
        orvui::NavPictureRootFunction()(m_pNavPicture, root);
}

void COrvMasterDLG::MarkSymbol(const void *object, int on) {
    SyncSketchRoot();
    auto *modul = dynamic_cast<CModul *>(OwnerOf(object));
    if (!modul || !m_pSketchRoot || !orvui::NavSelectorFunction())
        return;
    orvui::NavSelectorFunction()(m_pSketchRoot, GetModulKind(modul), modul->GetId1(), modul->GetId2(),
                                 m_pDoc && m_pDoc->IsMehrfach(), on);
    if (m_pNavPicture)
        m_pNavPicture->update();
}

COrvMasterDLG::PageFactory &COrvMasterDLG::Factory() {
    static PageFactory factory;
    return factory;
}

COrvMasterDLG::COrvMasterDLG(UINT templateId, QWidget *view, CVRQBase *owner, int promptMode)
    : CVRQDialog(templateId, view, owner, promptMode), m_pView(view) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    AddBlueTextId(1606);
    AddBlueTextId(1607);
    // on a screen 1024 pixels wide or wider the pages get room for their drawings
    const int width = orvui::COrvDialog::s_ScreenSize().width() >= 1024 ? 1000 : 800;
    resize(width, 562);
    m_pTitle = new QLabel(this);
    SetDlgCtrlID(m_pTitle, 1374);
    m_pTitle->setGeometry(8, 6, width - 16, 42);
    m_pTitle->setAutoFillBackground(true);
    m_pTitle->setAlignment(Qt::AlignCenter);
    auto *data = new QGroupBox(QString::fromUtf8("Datenerfassung"), this);
    SetDlgCtrlID(data, 1607);
    data->setGeometry(8, 54, 260, 300);
    m_pTree = new QTreeWidget(data);
    SetDlgCtrlID(m_pTree, 1637);
    m_pTree->setHeaderHidden(true);
    // long names scroll sideways instead of being cut off
    m_pTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_pTree->header()->setStretchLastSection(false);
    m_pTree->setGeometry(8, 22, 244, 270);
    auto *nav = new QGroupBox(QString::fromUtf8("Navigieren"), this);
    SetDlgCtrlID(nav, 1606);
    nav->setGeometry(8, 358, 260, 136);
    auto *navPicture = new QLabel(nav);
    SetDlgCtrlID(navPicture, 1067);
    navPicture->setGeometry(8, 22, 244, 106);
    m_pPlaceholder = new QWidget(this);
    m_pPlaceholder->setProperty("orvPlaceholder", true);
    SetDlgCtrlID(m_pPlaceholder, 1644);
    m_pPlaceholder->setGeometry(276, 54, width - 284, 440);
    int x = width - 8;
    const struct {
        int id;
        const char *text;
    } kButtons[] = {{2, "Abbruch"}, {ID_HELP_BUTTON, "Hilfe"}, {1, "&Weiter  >"}, {ID_BACK, "<  &Zurück"}};
    for (const auto &b : kButtons) {
        x -= 104;
        MakeButton(b.id, QString::fromUtf8(b.text))->setGeometry(x, 502, 96, 28);
    }
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *now, QTreeWidgetItem *) {
        // the pages of the chosen object are made, and the last one's taken over, for
        // this dialog's project
        const orvui::CProjectScope scope(m_pDoc);
        OnSelChanged(now);
    });
}

COrvMasterDLG::~COrvMasterDLG() {
    DestroyPages();
}

bool COrvMasterDLG::OnInitDialog() {
    bool r = CVRQDialog::OnInitDialog();
    const bool tips = theApp.GetProfileInt("Global", "ToolTip", 1) != 0;
    orvui::SetButtonToolTips(this, tips);
    QFont f("Arial");
    f.setPixelSize(30);
    f.setWeight(QFont::Normal);
    m_pTitle->setFont(f);
    if (!m_pSketchRoot && m_pDoc)
        m_pSketchRoot = m_pDoc->GetNavRoot();
    if (!m_pNavPicture)
        m_pNavPicture = orvui::MakeNavPicture(m_pSketchRoot, this, 1067);
    if (m_pNavPicture)
        m_pNavPicture->setToolTip(tips ? QString(" ") : QString());
    FillTree();
    (void)r;
    return false;
}

void COrvMasterDLG::PositionDialog() {
    QWidget *p = parentWidget();
    if (!p) {
        CVRQDialog::PositionDialog();
        return;
    }
    // at the foot of the main window's working area, over the project, never over the status
    // bar nor off the screen
    QWidget *main = p->window();
    QRect area = main->frameGeometry();
    if (auto *mainWindow = qobject_cast<QMainWindow *>(main); mainWindow && mainWindow->centralWidget()) {
        QWidget *central = mainWindow->centralWidget();
        area = QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
    }
    if (const QScreen *screen = main->screen())
        area = area.intersected(screen->availableGeometry());
    const QRect frame = frameGeometry();
    const int x = area.center().x() - frame.width() / 2;
    const int y = std::max(area.top(), area.bottom() + 1 - frame.height());
    move(std::max(x, area.left()), y);
}

const void *COrvMasterDLG::ItemObject(const QTreeWidgetItem *item) {
    return item ? reinterpret_cast<const void *>(static_cast<intptr_t>(item->data(0, kDataRole).toLongLong()))
                : nullptr;
}

void COrvMasterDLG::FillTree() {
    const orvui::CProjectScope scope(m_pDoc);
    m_bTreeChanging = 1;
    m_pTree->clear();
    if (m_pDoc) {
        CTreeCtrl model;
        m_pDoc->FillSystemTree(&model);
        for (HTREEITEM i = model.GetChildItem(nullptr); i; i = model.GetNextSiblingItem(i)) {
            auto *item = new QTreeWidgetItem(m_pTree, QStringList(QtText(i->text)));
            item->setData(0, kDataRole, static_cast<qlonglong>(i->data));
            SetItemStatus(item, i->image);
            for (HTREEITEM c = model.GetChildItem(i); c; c = model.GetNextSiblingItem(c)) {
                auto *sub = new QTreeWidgetItem(item, QStringList(QtText(c->text)));
                sub->setData(0, kDataRole, static_cast<qlonglong>(c->data));
                SetItemStatus(sub, c->image);
            }
        }
    }
    m_pTree->setCurrentItem(nullptr);
    m_bTreeChanging = 0;
}

CVRQBase *COrvMasterDLG::OwnerOf(const void *object) const {
    if (!m_pDoc || !object)
        return nullptr;
    COrvalinDoc &d = *m_pDoc;
    if (object == &d.Projekt())
        return &d.Projekt();
    if (object == &d.AufBauE())
        return &d.AufBauE();
    if (object == &d.AufBauE().GetGrunddaten())
        return &d.AufBauE().GetGrunddaten();
    if (object == &d.AufRaum())
        return &d.AufRaum();
    for (int i = 0; i < d.AufRaumMF().GetSize(); ++i)
        if (object == d.AufRaumMF().GetAtOrNull(i))
            return d.AufRaumMF().GetAtOrNull(i);
    for (CModul *m : d.GetModulListe())
        if (object == m)
            return dynamic_cast<CVRQBase *>(m);
    return nullptr;
}

CVRQBase *COrvMasterDLG::CreatePagesOf(QTreeWidgetItem *item) {
    CVRQBase *owner = OwnerOf(ItemObject(item));
    if (!owner)
        return nullptr;
    if (auto *p = dynamic_cast<CProjekt *>(owner))
        p->CreatePages(&m_StandIns, nullptr);
    else if (auto *a = dynamic_cast<CAufBauE *>(owner))
        a->CreatePages(&m_StandIns, nullptr);
    else if (auto *g = dynamic_cast<CGrunddaten *>(owner))
        g->CreatePages(&m_StandIns, nullptr);
    else if (auto *r = dynamic_cast<CAufRaum *>(owner))
        r->CreatePages(&m_StandIns, nullptr);
    else if (auto *rm = dynamic_cast<CAufRaum_MF *>(owner))
        rm->CreatePages(&m_StandIns, nullptr);
    else if (auto *w = dynamic_cast<CWaerme *>(owner))
        w->CreatePages(&m_StandIns, nullptr);
    else if (auto *v = dynamic_cast<CVerb *>(owner))
        v->CreatePages(&m_StandIns, nullptr);
    else if (auto *s = dynamic_cast<CSchorn *>(owner))
        s->CreatePages(&m_StandIns, nullptr);
    else if (auto *k = dynamic_cast<CSKopf *>(owner))
        k->CreatePages(&m_StandIns, nullptr);
    else if (auto *n = dynamic_cast<CNebenLuft *>(owner))
        n->CreatePages(&m_StandIns, nullptr);
    else if (auto *t = dynamic_cast<CWTauscher *>(owner))
        t->CreatePages(&m_StandIns, nullptr);
    // a window page for every model page, created hidden over the placeholder
    for (int i = 0; i < m_StandIns.GetSize(); ++i) {
        ::COrvDialog *standIn = m_StandIns.GetAt(i);
        orvui::COrvDialog *page = Factory() ? Factory()(standIn, owner) : nullptr;
        if (!page && standIn)
            page = orvui::CPageFactory::Instance().Make(*standIn);
        if (!page)
            page = new CPlainPage(owner);
        page->m_pStandIn = standIn;
        // the page's prompts go to the master's prompt line
        if (!page->m_pPrompt)
            page->m_pPrompt = m_pPrompt;
        page->Create(standIn ? standIn->GetTemplateId() : 0, m_pPlaceholder, CString(), m_pDoc);
        page->m_pHost = this;
        page->hide();
        m_Pages.push_back(page);
    }
    return owner;
}

CVRQBase *COrvMasterDLG::ApplyPagesOf(QTreeWidgetItem *item) {
    CVRQBase *owner = OwnerOf(ItemObject(item));
    if (!owner)
        return nullptr;
    // the model marks its tree item; its status image is copied onto the window's tree
    CTreeCtrl model;
    HTREEITEM mi = model.InsertItem(CString());
    CModul *component = nullptr;
    if (auto *p = dynamic_cast<CProjekt *>(owner))
        p->ApplyDialog(&m_StandIns, &model, mi);
    else if (auto *a = dynamic_cast<CAufBauE *>(owner))
        a->ApplyDialog(&m_StandIns, &model);
    else if (auto *g = dynamic_cast<CGrunddaten *>(owner))
        g->ApplyDialog(&m_StandIns, &model, mi);
    else if (auto *r = dynamic_cast<CAufRaum *>(owner))
        r->ApplyDialog(&m_StandIns, &model, mi);
    else if (auto *rm = dynamic_cast<CAufRaum_MF *>(owner))
        rm->ApplyDialog(&m_StandIns, &model, mi);
    else if ((component = dynamic_cast<CModul *>(owner)) != nullptr) {
        // a component's parts have items of their own (its fittings, a combustion-air pipe):
        // the take-over marks them too, so that a part's page left complete loses its "!"
        component->InsertTreeItems(&model, mi);
        component->ApplyDialog(&m_StandIns, &model, mi);
    }
    // a take-over that refilled the tree (a changed make-up) leaves more than the one item
    m_bTreeRefilled = model.GetChildItem(nullptr) != mi || model.GetNextSiblingItem(mi) != nullptr;
    if (!m_bTreeRefilled && m_pTree->indexOfTopLevelItem(item) >= 0) {
        SetItemStatus(item, dynamic_cast<CAufBauE *>(owner) ? item->data(0, kImageRole).toInt() : mi->image);
        if (component) {
            int k = 0;
            for (HTREEITEM c = model.GetChildItem(mi); c && k < item->childCount();
                 c = model.GetNextSiblingItem(c), ++k)
                if (item->child(k)->text(0) == QtText(c->text))
                    SetItemStatus(item->child(k), c->image);
        }
    }
    return owner;
}

void COrvMasterDLG::DestroyPages() {
    // The list is emptied before the pages go: deleting a page moves the focus, and the colour
    // update that follows reads the first page's colours, which must not be a page being destroyed.
    std::vector<orvui::COrvDialog *> pages;
    pages.swap(m_Pages);
    for (orvui::COrvDialog *p : pages)
        delete p;
    m_StandIns.RemoveAll();
}

void COrvMasterDLG::SaveAllPages() {
    for (orvui::COrvDialog *p : m_Pages)
        p->ExchangeValues(true);
}

void COrvMasterDLG::SetTitle(const CString &caption) {
    setWindowTitle(QtText(caption));
    m_pTitle->setText(QtText(caption));
    UpdateControlColours();
}

bool COrvMasterDLG::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                      bool &hasBackground) {
    const int id = GetDlgCtrlID(control);
    if (id == 1374 && !m_Pages.empty()) {
        // the title in the colours of the section of the object shown
        text = m_Pages.front()->m_Colours.font;
        background = m_Pages.front()->m_Colours.header;
        hasText = hasBackground = true;
        return true;
    }
    if (id == 1637)
        return false;
    return CVRQDialog::GetControlColours(control, text, background, hasText, hasBackground);
}

void COrvMasterDLG::ShowPage(int index, bool show) {
    if (index < 0 || index >= static_cast<int>(m_Pages.size()))
        return;
    orvui::COrvDialog *p = m_Pages[static_cast<size_t>(index)];
    if (show) {
        p->setEnabled(true);
        p->setGeometry(m_pPlaceholder->rect());
        p->ExchangeValues(false);
        p->show();
        // a page without a caption of its own is titled with its object's tree text
        CString caption = p->m_strCaption;
        if (caption.IsEmpty() && m_pCurItem)
            caption = CString(m_pCurItem->text(0).toUtf8().constData());
        SetTitle(caption);
    } else {
        p->hide();
    }
}

void COrvMasterDLG::FocusFirstField(orvui::COrvDialog *page, bool last) {
    QWidget *found = nullptr;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w != static_cast<QWidget *>(page->m_pFocusEdit)) {
            found = w;
            if (!last)
                break;
        }
    if (found)
        found->setFocus();
    else
        page->FocusPage();
}

QTreeWidgetItem *COrvMasterDLG::PrevSibling(QTreeWidgetItem *item) const {
    if (!item)
        return nullptr;
    QTreeWidgetItem *parent = item->parent();
    int i = parent ? parent->indexOfChild(item) : m_pTree->indexOfTopLevelItem(item);
    if (i <= 0)
        return nullptr;
    return parent ? parent->child(i - 1) : m_pTree->topLevelItem(i - 1);
}

QTreeWidgetItem *COrvMasterDLG::NextSibling(QTreeWidgetItem *item) const {
    if (!item)
        return nullptr;
    QTreeWidgetItem *parent = item->parent();
    int i = parent ? parent->indexOfChild(item) : m_pTree->indexOfTopLevelItem(item);
    int n = parent ? parent->childCount() : m_pTree->topLevelItemCount();
    if (i < 0 || i + 1 >= n)
        return nullptr;
    return parent ? parent->child(i + 1) : m_pTree->topLevelItem(i + 1);
}

void COrvMasterDLG::SyncTreeToPage() {
    if (!m_pCurItem || m_pTree->indexOfTopLevelItem(m_pCurItem) < 0)
        return;
    // only the object shown has its page items open
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_pTree->topLevelItem(i);
        if (top != m_pCurItem && top->isExpanded())
            top->setExpanded(false);
    }
    // the item of the page shown is the highlighted one; the first page is the object's item
    QTreeWidgetItem *shown = m_nCurPage == 0 ? m_pCurItem : nullptr;
    for (int c = 0; c < m_pCurItem->childCount(); ++c)
        if (m_pCurItem->child(c)->data(0, kDataRole).toInt() == m_nCurPage) {
            shown = m_pCurItem->child(c);
            break;
        }
    if (!shown || m_pTree->currentItem() == shown)
        return;
    if (shown->parent())
        m_pCurItem->setExpanded(true);
    m_bTreeChanging = 1;
    m_pTree->setCurrentItem(shown);
    m_bTreeChanging = 0;
}

void COrvMasterDLG::SelectItem(QTreeWidgetItem *item) {
    if (m_pTree->currentItem() == item)
        OnSelChanged(item);
    else
        m_pTree->setCurrentItem(item);
}

void COrvMasterDLG::OnSelChanged(QTreeWidgetItem *item) {
    if (m_bTreeChanging)
        return;
    if (m_bIgnoreSel) {
        m_bIgnoreSel = 0;
        return;
    }
    if (!item)
        return;
    if (item->parent() && item->parent() != m_pCurItem) {
        // a page item of another object: that object is opened first (the one shown taken
        // over), then the page of the item
        QTreeWidgetItem *object = item->parent();
        const int page = item->data(0, kDataRole).toInt();
        SelectItem(object);
        if (m_pCurItem != object || m_pTree->indexOfTopLevelItem(object) < 0)
            return;
        for (int c = 0; c < object->childCount(); ++c)
            if (object->child(c)->data(0, kDataRole).toInt() == page) {
                SelectItem(object->child(c));
                return;
            }
        SyncTreeToPage();
        return;
    }
    if (item->parent()) {
        if (m_nCurPage >= 0 && m_nCurPage < static_cast<int>(m_Pages.size())) {
            m_Pages[static_cast<size_t>(m_nCurPage)]->ExchangeValues(true);
            ShowPage(m_nCurPage, false);
        }
        m_nCurPage = item->data(0, kDataRole).toInt();
        if (m_nCurPage >= 0 && m_nCurPage < static_cast<int>(m_Pages.size())) {
            ShowPage(m_nCurPage, true);
            if (!m_bFocusFlag)
                PostMessage(this, WM_VRQ_PAGESHOWN, 0, 0);
        }
        return;
    }
    if (QWidget *back = GetDlgItem(this, ID_BACK))
        back->setEnabled(PrevSibling(item) != nullptr);
    ShowPage(m_nCurPage, false);
    if (item != m_pCurItem) {
        if (m_pCurItem) {
            m_pCurItem->setExpanded(false);
            if (QWidget *ok = GetDlgItem(this, 1))
                ok->setFocus();
            SaveAllPages();
            ApplyPagesOf(m_pCurItem);
            if (m_bTreeRefilled) {
                // the structure changed: back to the project data or on to the basic data
                m_bTreeRefilled = 0;
                DestroyPages();
                m_nCurPage = 0;
                m_pCurItem = nullptr;
                m_bFocusFlag = 0;
                m_bIgnoreSel = 0;
                SyncSketchRoot();
                // the tree is refilled once its own notification has returned
                QMetaObject::invokeMethod(
                    this, [this] { RebuildTree(); }, Qt::QueuedConnection);
                PostMessage(m_pView, WM_COMMAND, m_nResult != 1 ? 32783 : 40001, 0);
                return;
            }
            MarkSymbol(ItemObject(m_pCurItem), 0);
        }
        m_pCurItem = item;
        MarkSymbol(ItemObject(item), 1);
        item->setExpanded(true);
        DestroyPages();
        CreatePagesOf(item);
        update();
        m_bFirstCheck = 1;
    }
    m_nCurPage = 0;
    ShowPage(0, true);
    if (m_Pages.empty())
        SetTitle(CString(item->text(0).toUtf8().constData()));
    if (!m_bFocusFlag)
        PostMessage(this, WM_VRQ_PAGESHOWN, 0, 0);
}

LRESULT COrvMasterDLG::OnPageShown() {
    if (m_pTree->currentItem() == m_pCurItem && m_bFirstCheck) {
        m_bFirstCheck = 0;
        for (size_t i = 0; i < m_Pages.size(); ++i) {
            if (m_Pages[i]->CheckBeforeLeave())
                continue;
            if (i != 0 && m_pCurItem)
                for (int c = 0; c < m_pCurItem->childCount(); ++c)
                    if (m_pCurItem->child(c)->data(0, kDataRole).toInt() == static_cast<int>(i)) {
                        SelectItem(m_pCurItem->child(c));
                        return 1;
                    }
            break;
        }
    }
    if (m_nCurPage < 0 || m_nCurPage >= static_cast<int>(m_Pages.size()))
        return 0;
    orvui::COrvDialog *page = m_Pages[static_cast<size_t>(m_nCurPage)];
    if (page->CheckBeforeLeave())
        FocusFirstField(page);
    else
        page->FocusPage();
    SyncTreeToPage();
    return 1;
}

void COrvMasterDLG::CloseWithResult() {
    QTreeWidgetItem *sel = m_pTree->currentItem();
    QTreeWidgetItem *target = nullptr;
    if (m_nResult == 1) {
        if (sel && sel->childCount() > 0)
            target = sel->child(0);
        if (!target)
            target = NextSibling(sel);
        if (!target)
            target = NextSibling(m_pCurItem);
    } else if (sel && sel == m_pCurItem) {
        QTreeWidgetItem *prev = PrevSibling(sel);
        if (prev) {
            SelectItem(prev);
            if (prev->childCount() > 0)
                SelectItem(prev->child(prev->childCount() - 1));
        }
        return;
    } else if (sel) {
        target = sel->childCount() > 0 ? sel->child(0) : PrevSibling(sel);
        if (!target)
            target = m_pCurItem;
    }
    if (target) {
        SelectItem(target);
    } else if (m_nResult == 1) {
        PostMessage(m_pView, WM_COMMAND, kCalculate, 0);
        hide();
    }
}

LRESULT COrvMasterDLG::OnNextObject() {
    QTreeWidgetItem *sel = m_pTree->currentItem();
    QTreeWidgetItem *obj = sel && sel->parent() ? sel->parent() : sel;
    QTreeWidgetItem *target = NextSibling(obj);
    if (m_pCurItem)
        m_pCurItem->setExpanded(false);
    m_nResult = 1;
    if (target) {
        SelectItem(target);
    } else {
        PostMessage(m_pView, WM_COMMAND, kCalculate, 0);
        hide();
    }
    return 1;
}

LRESULT COrvMasterDLG::OnNextPage(bool first) {
    if (m_Pages.empty())
        return 0;
    ShowPage(m_nCurPage, false);
    int target = first ? 0 : m_nCurPage + 1;
    QTreeWidgetItem *sel = m_pTree->currentItem();
    if (sel && sel->childCount() == 0) {
        QTreeWidgetItem *next = NextSibling(sel);
        target = next && next->parent() ? next->data(0, kDataRole).toInt() : static_cast<int>(m_Pages.size());
    }
    if (target >= 0 && target < static_cast<int>(m_Pages.size())) {
        m_nCurPage = target;
        QTreeWidgetItem *highlight = sel == m_pCurItem && m_pCurItem && m_pCurItem->childCount()
                                         ? m_pCurItem->child(0)
                                         : NextSibling(sel);
        if (highlight) {
            m_bIgnoreSel = 1;
            m_pTree->setCurrentItem(highlight);
            m_bIgnoreSel = 0;
        }
        ShowPage(target, true);
        FocusFirstField(m_Pages[static_cast<size_t>(target)]);
        return 1;
    }
    if (m_nCurPage >= 0 && m_nCurPage < static_cast<int>(m_Pages.size()))
        m_Pages[static_cast<size_t>(m_nCurPage)]->setEnabled(false);
    if (QTreeWidgetItem *next = NextSibling(m_pCurItem))
        SelectItem(next);
    else
        PostMessage(m_pView, WM_COMMAND, kCalculate, 0);
    return 1;
}

LRESULT COrvMasterDLG::OnPrevPage() {
    m_bFocusFlag = 1;
    ShowPage(m_nCurPage, false);
    --m_nCurPage;
    if (m_nCurPage < 0) {
        QTreeWidgetItem *prev = PrevSibling(m_pCurItem);
        if (!prev) {
            m_bFocusFlag = 0;
            m_nCurPage = 0;
            ShowPage(0, true);
            return 1;
        }
        SelectItem(prev);
        if (prev->childCount() > 0)
            SelectItem(prev->child(prev->childCount() - 1));
    } else {
        QTreeWidgetItem *sel = m_pTree->currentItem();
        QTreeWidgetItem *highlight = PrevSibling(sel);
        if (!highlight && m_pCurItem) {
            highlight = m_pCurItem;
            m_pCurItem->setExpanded(true);
        }
        if (highlight && highlight != sel) {
            m_bIgnoreSel = 1;
            m_pTree->setCurrentItem(highlight);
            m_bIgnoreSel = 0;
        }
        ShowPage(m_nCurPage, true);
    }
    if (m_nCurPage >= 0 && m_nCurPage < static_cast<int>(m_Pages.size()))
        FocusFirstField(m_Pages[static_cast<size_t>(m_nCurPage)], true);
    m_bFocusFlag = 0;
    return 1;
}

LRESULT COrvMasterDLG::OnCloseMaster(WPARAM code) {
    if (m_pCurItem)
        m_pCurItem->setExpanded(false);
    if (code == 2) {
        // the pages go without a take-over: what they told the document at once goes back
        if (auto *a = dynamic_cast<CAufBauE *>(OwnerOf(ItemObject(m_pCurItem))))
            a->CancelDialog(&m_StandIns);
        HidePages();
    }
    return 1;
}

void COrvMasterDLG::HidePages() {
    DestroyPages();
    m_nCurPage = 0;
    m_pCurItem = nullptr;
    m_bTreeChanging = 1;
    m_pTree->setCurrentItem(nullptr);
    m_pTree->clearSelection();
    m_bTreeChanging = 0;
    // a take-over or its undo may have rebuilt the project's symbols
    SyncSketchRoot();
    if (m_pSketchRoot && orvui::NavSelectorFunction()) {
        orvui::NavSelectorFunction()(m_pSketchRoot, -1, 0, 0, false, 0);
        if (m_pNavPicture)
            m_pNavPicture->update();
    }
    SetTitle(CString());
    hide();
    setResult(2);
    PostMessage(m_pView, WM_VRQ_CLOSEMASTER, 2, 0);
}

LRESULT COrvMasterDLG::OnShowSubItem(WPARAM index) {
    if (!m_pCurItem)
        return 0;
    const int wanted = index == 0 ? 1 : static_cast<int>(index);
    for (int c = 0; c < m_pCurItem->childCount(); ++c)
        if (m_pCurItem->child(c)->data(0, kDataRole).toInt() == wanted) {
            m_pCurItem->setExpanded(true);
            return 0;
        }
    // new items may take the place of the highlighted one: the page shown stays as it is
    m_bTreeChanging = 1;
    if (m_nCurPage >= 0 && m_nCurPage < static_cast<int>(m_Pages.size()))
        m_Pages[static_cast<size_t>(m_nCurPage)]->UpdateTreeItem(m_pTree, m_pCurItem);
    m_pCurItem->setExpanded(true);
    m_bTreeChanging = 0;
    SyncTreeToPage();
    return 1;
}

int COrvMasterDLG::GetPageCommand() const {
    if (!m_pCurItem || m_StandIns.GetSize() == 0)
        return 0;
    ::COrvDialog *first = m_StandIns.GetAt(0);
    if (dynamic_cast<CDlgProjektV2 *>(first))
        return 32783;
    if (dynamic_cast<CDlgGrunddaten *>(first))
        return 40001;
    const void *obj = ItemObject(m_pCurItem);
    if (m_pDoc && (obj == &m_pDoc->AufRaum() || dynamic_cast<CAufRaum_MF *>(OwnerOf(obj))))
        return 40006;
    CVRQBase *owner = OwnerOf(obj);
    if (dynamic_cast<CWaerme *>(owner))
        return 32771;
    if (dynamic_cast<CVerb *>(owner))
        return 32780;
    if (dynamic_cast<CSchorn *>(owner))
        return 32785;
    if (dynamic_cast<CSKopf *>(owner))
        return 40003;
    if (dynamic_cast<CAbgasAbluft *>(owner))
        return 0;
    if (dynamic_cast<CNebenLuft *>(owner))
        return 40004;
    if (dynamic_cast<CWTauscher *>(owner))
        return 41538;
    return 0;
}

int COrvMasterDLG::ClosePages() {
    const orvui::CProjectScope scope(m_pDoc);
    if (!m_pCurItem)
        return 0;
    int command = GetPageCommand();
    if (QWidget *ok = GetDlgItem(this, 1))
        ok->setFocus();
    SaveAllPages();
    ApplyPagesOf(m_pCurItem);
    const bool refilled = m_bTreeRefilled != 0;
    m_bTreeRefilled = 0;
    m_pCurItem->setExpanded(false);
    // Taken over, the pages close as after "Weiter": what they told the document at once
    // (a switch of the occupancy) is now the project's, and no undo of "Abbruch" may follow.
    HidePages();
    // a take-over that changed the structure replaced the components the tree's items name
    if (refilled)
        RebuildTree();
    return command;
}

void COrvMasterDLG::RebuildTree() {
    SyncSketchRoot();
    DestroyPages();
    m_nCurPage = 0;
    m_pCurItem = nullptr;
    m_bFocusFlag = 0;
    m_bIgnoreSel = 0;
    FillTree();
}

void COrvMasterDLG::SelectComponent(const void *object) {
    const orvui::CProjectScope scope(m_pDoc);
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i)
        if (ItemObject(m_pTree->topLevelItem(i)) == object) {
            show();
            SelectItem(m_pTree->topLevelItem(i));
            return;
        }
}

void COrvMasterDLG::reject() {
    OnCloseMaster(2);
}

void COrvMasterDLG::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        m_DragOrigin = e->position().toPoint();
    CVRQDialog::mousePressEvent(e);
}

void COrvMasterDLG::mouseMoveEvent(QMouseEvent *e) {
    if ((e->buttons() & Qt::LeftButton) && m_DragOrigin.x() >= 0) {
        move(pos() + e->position().toPoint() - m_DragOrigin);
        m_bMovedByUser = true;
    }
    CVRQDialog::mouseMoveEvent(e);
}

void COrvMasterDLG::showEvent(QShowEvent *e) {
    CVRQDialog::showEvent(e);
    // The dialog is made with its project window, before the main window has its final size
    // (a project opened at start-up, the window maximised afterwards), and it is hidden and
    // shown again whenever another project window was active: it finds the foot of the
    // working area as that is now, each time it shows.
    if (!m_bMovedByUser)
        PositionDialog();
}

LRESULT COrvMasterDLG::OnSelectBySketch(int kind, LPARAM position) {
    if (!m_pDoc)
        return 1;
    COrvalinDoc &d = *m_pDoc;
    const bool multi = d.IsMehrfach();
    const int low = static_cast<int>(position & 0xFFFF);
    const int high = static_cast<int>((position >> 16) & 0xFFFF);
    // in multiple occupancy by the position pair (the first when none matches), else by index
    auto pick = [&](auto &array, int &current, bool pair) -> const void * {
        int index = static_cast<int>(position);
        if (multi) {
            index = 0;
            for (int i = 0; i < array.GetSize(); ++i) {
                CModul *m = array.GetAtOrNull(i);
                if (m && m->GetId1() == low && (!pair || m->GetId2() == high)) {
                    index = i;
                    break;
                }
            }
        }
        if (!array.GetAtOrNull(index))
            return nullptr;
        current = index;
        return array.GetAtOrNull(index);
    };
    const void *object = nullptr;
    switch (kind) {
    case 2: {
        int current = d.GetAktWrz();
        object = pick(d.Waerme(), current, true);
        d.SetAktWrz(current);
        break;
    }
    case 3:
        object = &d.NebenLuft();
        break;
    case 4: {
        int current = d.GetAktSchorn();
        object = pick(d.Schorn(), current, false);
        d.SetAktSchorn(current);
        break;
    }
    case 5:
    case 6: {
        int current = d.GetAktVerb();
        object = pick(d.Verb(), current, true);
        d.SetAktVerb(current);
        break;
    }
    case 7:
        object = &d.SKopf();
        break;
    case 8:
        object = d.GetWTauscherModul();
        break;
    case 9:
        object = &d.AbgasAbluft();
        break;
    default:
        break;
    }
    if (!object)
        return 1;
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i)
        if (ItemObject(m_pTree->topLevelItem(i)) == object) {
            SelectItem(m_pTree->topLevelItem(i));
            break;
        }
    return 1;
}

LRESULT COrvMasterDLG::OnRefreshZeta(bool save, LPARAM dialog) {
    // the resistance pages (with and without the junction entry) exchange their values, so a
    // geometry page that changed the fittings shows them there; 1 when one was found
    constexpr LPARAM kZeta = 442, kZetaEintritt = 445;
    if (dialog != kZeta && dialog != kZetaEintritt)
        return 0;
    bool found = false;
    for (orvui::COrvDialog *page : m_Pages) {
        const UINT id = page->m_pStandIn ? page->m_pStandIn->GetTemplateId() : page->m_nTemplateId;
        if (id == kZeta || id == kZetaEintritt) {
            page->ExchangeValues(save);
            found = true;
        }
    }
    return found ? 1 : 0;
}

LRESULT COrvMasterDLG::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Escape or "Abbruch" of a page without a cancel of its own (the curves page among them,
    // which has the keys once "Weiter" led to it): the pages go as with the master's "Abbruch"
    if (message == WM_VRQDLGCLOSE && wParam == 2)
        return OnCloseMaster(2);
    switch (message) {
    case WM_VRQ_SELECTOBJECT:
        return OnSelectBySketch(static_cast<int>(wParam), lParam);
    case WM_VRQ_CLOSEMASTER:
        return OnCloseMaster(wParam);
    case WM_VRQ_NEXTPAGE:
        return OnNextPage(wParam != 0);
    case WM_VRQ_PREVPAGE:
        return OnPrevPage();
    case WM_VRQ_PAGESHOWN:
        return OnPageShown();
    case WM_VRQ_SHOWSUBITEM:
        return OnShowSubItem(wParam);
    case WM_VRQ_REMOVESUBITEM:
        if (m_pCurItem)
            for (int c = 0; c < m_pCurItem->childCount(); ++c)
                if (m_pCurItem->child(c)->data(0, kDataRole).toLongLong() == static_cast<qlonglong>(wParam)) {
                    m_bTreeChanging = 1;
                    delete m_pCurItem->takeChild(c);
                    m_bTreeChanging = 0;
                    SyncTreeToPage();
                    break;
                }
        return 1;
    case WM_VRQ_NEXTOBJECT:
        return OnNextObject();
    case WM_VRQ_REFRESHZETA:
        return OnRefreshZeta(wParam != 0, lParam);
    case WM_HELPHITTEST:
        // F1 on the tree or the buttons: the topic of the page shown
        return m_pCurItem && m_nCurPage >= 0 && m_nCurPage < static_cast<int>(m_Pages.size())
                   ? m_Pages[static_cast<size_t>(m_nCurPage)]->m_nHelpContext
                   : 0;
    case WM_COMMAND:
        if ((wParam & 0xFFFF) == ID_HELP_BUTTON) {
            // the help of the page shown, or the general topic without one
            const bool shown = m_pCurItem && m_nCurPage >= 0 && m_nCurPage < static_cast<int>(m_Pages.size());
            CallHelp(shown ? m_Pages[static_cast<size_t>(m_nCurPage)]->m_nHelpContext : 0, HELP_CONTEXT);
            return 1;
        }
        break;
    default:
        break;
    }
    return CVRQDialog::WindowProc(message, wParam, lParam);
}
