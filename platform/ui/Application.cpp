#include "platform/ui/Application.h"

#include "platform/paint/Canvas.h"
#include "platform/ui/MessageBox.h"

#include <QFont>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QWidget>

namespace {

// Faces the programs ask for that have no metric twin here. "Arial",
// "Arial Narrow" and "Times New Roman" need nothing: fontconfig's aliases from
// the Liberation fonts already answer them.
void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));
}

// A substitution can only name a family; the weight that makes Liberation Sans
// stand in for Arial Black is put on each widget's own font as the style
// polishes the widget, before it is first shown. Widgets inheriting their font
// inherit the adjusted one.
class SubstitutedWeightStyle : public QProxyStyle
{
public:
    // Over a new instance of the style the application would use, so that
    // -style and QT_STYLE_OVERRIDE still choose it.
    explicit SubstitutedWeightStyle(const QString &baseKey) : QProxyStyle(baseKey) {}

    using QProxyStyle::polish;

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (!widget->testAttribute(Qt::WA_SetFont))
            return;
        const QFont adjusted = Canvas::withSubstitutedWeight(widget->font());
        if (adjusted != widget->font())
            widget->setFont(adjusted);
    }
};

} // namespace

Application::Application(int &argc, char **argv, const QString &title) : QApplication(argc, argv)
{
    setApplicationName(title);
    installFontSubstitutions();
    setStyle(new SubstitutedWeightStyle(style()->name()));
    // The users are Czech: the toolkit's own dialogs (files, colours,
    // printer) speak Czech too, whatever the system's locale.
    if (m_toolkitTexts.load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_toolkitTexts);
}

void Application::showErrorBox(QWidget *owner, const QString &text)
{
    MessageBox::show(owner, text, applicationName(), MessageBox::Ok, MessageBox::Icon::Error);
}

bool Application::showErrorBox(QWidget *owner, const Result<> &outcome)
{
    if (!outcome)
        showErrorBox(owner, outcome.error());
    return outcome.ok();
}
