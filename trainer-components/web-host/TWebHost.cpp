/*
 * Wraps a browser view in a frame that shows one chosen page and keeps it there. Each host owns
 * its profile, page and view. The profile's request interceptor and the page's navigation hook
 * both check against the target that Navigate records, and Navigate also arms a one-shot pass that
 * only the matching load uses up. Load and renderer-termination signals set the loading and
 * failure flags that waitForLoad and PrintDocument read. Printing waits for the load, has the
 * engine lay the page out as an A4 PDF, and hands that to PagePrinter with the header, footer and
 * page facts. AfterLoad writes a registry value that the destructor removes.
 */
#include "trainer-components/web-host/TWebHost.h"

#include "platform/registry/Registry.h"
#include "platform/text/LocaleTexts.h"
#include "platform/ui/MessageBox.h"
#include "trainer-components/messages/ComponentMessages.h"
#include "trainer-components/web-host/PagePrinter.h"
#include "trainer-components/web-host/RequestGuard.h"

#include <QContextMenuEvent>
#include <QDate>
#include <QEventLoop>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Pages that set no font show in a serif face at 16 px, "Times New Roman"'s
// metric twin.
const QString StandardFont = QStringLiteral("Liberation Serif");
constexpr int StandardFontPixels = 16;

// Lets the host veto the engine's own context menu before it opens.
class HostView : public QWebEngineView
{
public:
    HostView(TWebHost *host) : QWebEngineView(host), m_host(host) {}

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        // ShowContextMenu returns true when the default menu should still appear; false means a
        // handler took the event, and the base class never sees it.
        if (m_host->ShowContextMenu(event->globalPos()))
            QWebEngineView::contextMenuEvent(event);
    }

private:
    TWebHost *m_host;
};

// Two addresses that differ only after '#' count as the same page, so file.htm#q3 matches a target
// of file.htm.
QUrl withoutFragment(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

QString pageAddress(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

} // namespace

// The page asks its host before it goes anywhere, and opens no window: bank
// texts hold markup that could take it elsewhere (a refresh, a link, a form).
class HostPage : public QWebEnginePage
{
public:
    HostPage(QWebEngineProfile *profile, TWebHost *host) : QWebEnginePage(profile), m_host(host) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Every navigation type other than typed reaches acceptNavigation as false, so links, form
        // submissions and refreshes can never pass the typed check.
        return m_host->acceptNavigation(url, type == NavigationTypeTyped, isMainFrame);
    }
    // Any request for a new window, e.g. a target="_blank" link, is refused and reported with an
    // empty address, which lets listeners tell a refused window from a refused navigation.
    QWebEnginePage *createWindow(WebWindowType) override
    {
        emit m_host->navigationRefused(QUrl());
        return nullptr;
    }

private:
    TWebHost *m_host;
};

// The page is made on m_profile, so the profile must already exist when the page is built.
TWebHost::TWebHost(QWidget *owner)
    : QFrame(owner)
    , m_guard(std::make_unique<RequestGuard>())
    , m_profile(std::make_unique<QWebEngineProfile>())
    , m_page(std::make_unique<HostPage>(m_profile.get(), this))
{
    // The interceptor is set before any load, so the first request already passes through the
    // guard.
    m_profile->setUrlRequestInterceptor(m_guard.get());
    m_view = new HostView(this);
    m_view->setPage(m_page.get());
    // Focus given to the frame goes on to the view.
    setFocusProxy(m_view);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The loading flag is cleared before pageLoaded is emitted, so a waitForLoad loop that the
    // signal quits already sees the load as done.
    connect(m_page.get(), &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        emit pageLoaded(ok);
    });
    connect(m_page.get(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                renderProcessTerminated(int(status));
            });
    // Defaults are images, video and background sound on, with no interface options, so scroll
    // bars show and the frame is sunken; each setter reapplies the settings.
    SetDownloadOptions({TDownloadControlOption::DLCTL_DLIMAGES, TDownloadControlOption::DLCTL_VIDEOS,
                        TDownloadControlOption::DLCTL_BGSOUNDS});
    SetUserInterfaceOptions({});
}

TWebHost::~TWebHost()
{
    // Opened with false, unlike the true in AfterLoad; if no key is returned, nothing is deleted.
    if (const std::unique_ptr<RegistryKey> key = RegistryKey::open(UserAgentKey, false))
        key->deleteValue(UserAgent);
    // The page goes before its profile, the view before both.
    delete m_view;
    m_page.reset();
    m_profile.reset();
}

void TWebHost::AfterLoad()
{
    // Writes an empty string under UserAgent; the value stays until this host is destroyed.
    if (const std::unique_ptr<RegistryKey> key = RegistryKey::open(UserAgentKey, true))
        key->writeString(UserAgent, QString());
}

void TWebHost::SetDownloadOptions(const TDownloadControlOptions &options)
{
    m_downloadOptions = options;
    m_downloadSum = ::DownloadFlagsSum(options);
    applySettings();
}

void TWebHost::SetUserInterfaceOptions(const TUserInterfaceOptions &options)
{
    m_userInterfaceOptions = options;
    m_hostSum = ::HostFlagsSum(options);
    applySettings();
}

// Rebuilt in full after each setter: the fixed attributes are reapplied every time, and only the
// flag-driven ones change.
void TWebHost::applySettings()
{
    using Option = TDownloadControlOption;
    QWebEngineSettings *s = m_page->settings();
    // Scripts never run and nothing beyond the page loads, whatever the flags.
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // Even with images on, a remote image still goes through the request guard.
    s->setAttribute(QWebEngineSettings::AutoLoadImages, m_downloadOptions.contains(Option::DLCTL_DLIMAGES));
    // Without the video flag, media waits for a user gesture before it plays.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                    !m_downloadOptions.contains(Option::DLCTL_VIDEOS));
    // Without the background-sound flag, the whole page is muted.
    m_page->setAudioMuted(!m_downloadOptions.contains(Option::DLCTL_BGSOUNDS));
    s->setAttribute(QWebEngineSettings::ShowScrollBars,
                    !m_userInterfaceOptions.contains(TUserInterfaceOption::SCROLL_NO));
    setFrameStyle(m_userInterfaceOptions.contains(TUserInterfaceOption::NO3DBORDER)
                      ? QFrame::NoFrame
                      : QFrame::StyledPanel | QFrame::Sunken);
    // Pages with no charset declaration are read as windows-1250, which makes Czech text in such
    // pages decode correctly.
    s->setDefaultTextEncoding(QStringLiteral("windows-1250"));
    s->setFontFamily(QWebEngineSettings::StandardFont, StandardFont);
    s->setFontFamily(QWebEngineSettings::SerifFont, StandardFont);
    s->setFontSize(QWebEngineSettings::DefaultFontSize, StandardFontPixels);
}

void TWebHost::Navigate(const QString &target)
{
    m_target = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target) : QUrl(target);
    // The guard learns the new target before the load starts, so the page's own request gets
    // through.
    m_guard->allow(m_target);
    // The pass is one-shot: the first matching navigation uses it up, so a later reload of the
    // same file is refused.
    m_navigationAsked = true;
    m_loading = true;
    // A new load clears an earlier renderer failure, so printing can work again afterwards.
    m_renderFailed = false;
    m_page->load(m_target);
}

bool TWebHost::acceptNavigation(const QUrl &url, bool typed, bool mainFrame)
{
    if (m_navigationAsked && typed && mainFrame && withoutFragment(url) == withoutFragment(m_target)) {
        m_navigationAsked = false;
        return true;
    }
    // Every refusal is signalled with the refused address, e.g. a link's href.
    emit navigationRefused(url);
    return false;
}

bool TWebHost::ShowContextMenu(const QPoint &at)
{
    // With no handler, the default menu shows. A handler answering S_OK has taken the menu and
    // suppresses it; any other answer lets the menu show.
    return !OnShowContextMenu || OnShowContextMenu(ContextMenuDefault, at) != S_OK;
}

void TWebHost::renderProcessTerminated(int status)
{
    // A normal exit is not a failure and changes nothing.
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    // Set before the signal, so waitForLoad, which the signal quits, returns false; loading is
    // cleared so a later wait does not block.
    m_renderFailed = true;
    m_loading = false;
    emit renderProcessEnded();
    // The box is shown after the signal, owned by the host's window.
    MessageBox::show(window(), ComponentMessages::rendererEnded(), ComponentMessages::rendererEndedCaption());
}

// Blocks in a nested event loop until the load finishes or the renderer ends, and returns at once
// when nothing is loading; the result is false only after a renderer failure.
bool TWebHost::waitForLoad()
{
    if (m_loading) {
        QEventLoop loop;
        connect(this, &TWebHost::pageLoaded, &loop, &QEventLoop::quit);
        connect(this, &TWebHost::renderProcessEnded, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !m_renderFailed;
}

QByteArray TWebHost::PageLayoutPdf()
{
    // A4 portrait, with PagePrinter's margin on all four sides, in millimetres.
    const double margin = PagePrinter::MarginMillimetres;
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    QByteArray pdf;
    bool done = false;
    QEventLoop loop;
    // A renderer that ends mid-print also ends the wait, leaving pdf empty.
    connect(this, &TWebHost::renderProcessEnded, &loop, &QEventLoop::quit);
    m_page->printToPdf(
        [&pdf, &done, &loop](const QByteArray &result) {
            pdf = result;
            done = true;
            loop.quit();
        },
        layout);
    // Skips the loop when the callback has already run, since its quit would otherwise have come
    // before exec.
    if (!done)
        loop.exec();
    return pdf;
}

Result<> TWebHost::PrintDocument()
{
    // When nothing has been navigated, or a print is already running, the call returns success and
    // does nothing; the nested loops below can let a second call arrive.
    if (m_target.isEmpty() || m_printing)
        return {};
    m_printing = true;
    // Clears the printing flag on every return path and passes the outcome through.
    const auto printed = [this](Result<> outcome) {
        m_printing = false;
        return outcome;
    };
    if (!waitForLoad())
        return printed(Failure{ComponentMessages::pageNotPrinted(ComponentMessages::pageNotShown())});
    PagePrinter::Job job;
    job.pdf = PageLayoutPdf();
    // An empty PDF means the engine gave nothing back, e.g. the renderer ended during layout.
    if (job.pdf.isEmpty())
        return printed(Failure{ComponentMessages::pageNotPrepared()});
    job.header = PrintOptions.Header;
    job.footer = PrintOptions.Footer;
    // The title and address come from the page as it stands now, not from the target string.
    job.facts.title = m_page->title();
    job.facts.address = pageAddress(m_page->url());
    job.facts.date = LocaleTexts::shortDate(QDate::currentDate());
    return printed(PagePrinter::print(job));
}
