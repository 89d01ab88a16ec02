/*
 * Shows the evaluation of a finished test in a fixed-size dialog. The constructor keeps copies of
 * the evaluation, the finished test and the version text, and keeps the question source by
 * reference. It then builds the form and three shadow labels and wires the two buttons. FormShow
 * later copies the evaluation's values into the labels, so the shadow labels must already exist
 * when it runs. The wrong-answers button is enabled only when the evaluation offers wrong answers;
 * it hands the test and the questions to PageRoad and shows any failure in an error box.
 */
#include "trainer/practice-test/TVyhodnoceni.h"

#include "platform/ui/Application.h"
#include "trainer-components/shadow-label/TShadowLabel.h"
#include "trainer-components/system-facts/SysFacts.h"
#include "trainer/browser-windows/PageRoad.h"
#include "trainer/practice-test/LineBreak.h"
#include "platform/ui/WidgetLook.h"
#include "ui_TVyhodnoceni.h"

#include <QApplication>
#include <QStyle>

TVyhodnoceni *Vyhodnoceni = nullptr;

namespace {

// Creates a shadow label with parent as its parent widget, an object name for lookup, a fixed
// position, the font and the text and shadow colours. Caption, size and alignment are left to the
// caller.
TShadowLabel *shadowLabel(QWidget *parent, const char *name, QPoint at, const QFont &font,
                          TColor color, TColor shadow)
{
    auto *label = new TShadowLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    label->setFont(font);
    label->SetFontColor(color);
    label->SetShadowColor(shadow);
    return label;
}

// Builds a bold font of the given family and point size with optional italics, so the three shadow
// labels differ only in family, size and slant.
QFont boldFont(const QString &family, int points, bool italic)
{
    QFont f(family, points);
    f.setBold(true);
    f.setItalic(italic);
    return f;
}

} // namespace

TVyhodnoceni::TVyhodnoceni(const Evaluation &evaluation, const QString &programVersion,
                           const FinishedTest &test, QuestionSource &questions, QWidget *parent)
    : FormDialog(parent)
    , ui(std::make_unique<Ui::TVyhodnoceni>())
    , m_evaluation(evaluation)
    , m_programVersion(programVersion)
    , m_test(test)
    , m_questions(questions)
{
    ui->setupUi(this);
    // Freezes the dialog at its designed size, because the shadow labels are placed at fixed
    // coordinates inside Panel1.
    setFixedSize(size());
    // Must follow setupUi, since the labels are created as children of Panel1, which exists only
    // after the form is set up.
    buildShadowLabels();
    ui->Image1->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    ui->Chyby->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (QWidget *w : {ui->Label3, ui->User_Count, ui->Label4, ui->Label7})
        WidgetLook::setTextColor(w, Colors::clBlue);
    WidgetLook::setTextColor(ui->Result, Colors::clRed);
    WidgetLook::setTextColor(ui->Label6, Colors::clMaroon);
    WidgetLook::setTextColor(ui->Cas, Colors::clMaroon);
    WidgetLook::setPlainTextLabels(this);
    WidgetLook::fitAutoSizedLabels(this);
    // BitBtn1 only closes the dialog and sets no result code.
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->Chyby, &QPushButton::clicked, this, &TVyhodnoceni::ChybyClick);
}

TVyhodnoceni::~TVyhodnoceni() = default;

void TVyhodnoceni::buildShadowLabels()
{
    // The heading is right-justified in a fixed 151 by 23 box starting at x 330, so its right edge
    // stays at x 481 whatever the caption's width.
    ShadowLabel1 = shadowLabel(ui->Panel1, "ShadowLabel1", {330, 10},
                               boldFont(QStringLiteral("Arial Black"), 12, true), Colors::clNavy,
                               Colors::clBtnHighlight);
    ShadowLabel1->SetAutoSize(false);
    ShadowLabel1->resize(151, 23);
    ShadowLabel1->SetAlignment(taRightJustify);
    ShadowLabel1->SetTransparent(true);
    ShadowLabel1->SetCaption(QStringLiteral("Kestrin 2002"));
    // Verze gets no caption here; FormShow fills it with the program version.
    Verze = shadowLabel(ui->Panel1, "Verze", {384, 45}, boldFont(QStringLiteral("MS Sans Serif"), 8, false),
                        Colors::clBlack, Colors::clWhite);
    Label5 = shadowLabel(ui->Panel1, "Label5", {316, 74}, boldFont(QStringLiteral("Arial"), 12, true),
                         Colors::clRed, Colors::clYellow);
    Label5->SetCaption(QStringLiteral("Brelvik 2002"));
}

void TVyhodnoceni::FormShow()
{
    WidgetLook::setLabelText(ui->skupina, m_evaluation.group);
    WidgetLook::setLabelText(ui->Body, m_evaluation.passMark);
    WidgetLook::setLabelText(ui->User_Count, m_evaluation.points);
    ui->Result->setText(m_evaluation.result);
    WidgetLook::setLabelText(ui->Cas, m_evaluation.startTime);
    Verze->SetCaption(m_programVersion);
    // The row has no blanks, so the label alone would not break it.
    ui->Rada_Cisel->setText(
        breakAfterCommas(m_evaluation.numbers, ui->Rada_Cisel->fontMetrics(), ui->Rada_Cisel->width()));
    // The button works only when the evaluation says wrong answers can be offered.
    ui->Chyby->setEnabled(m_evaluation.wrongAnswersOffered);
}

void TVyhodnoceni::ChybyClick()
{
    // Passes the finished test, the questions, the version and the temporary folder path; a failed
    // Result carries the message that is shown to the user.
    const Result<> shown = PageRoad::showWrongAnswers(m_test, m_questions, m_programVersion,
                                                      TempFolderPath(), this);
    if (!shown)
        Application::showErrorBox(this, shown.error());
}
