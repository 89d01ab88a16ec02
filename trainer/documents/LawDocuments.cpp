/*
 * Lists the six law and decree texts the main window offers and shows one of them. Each entry's
 * base name gives both its stored ".kvf" file under the program folder and the ".pdf" name of its
 * copy in the temporary folder. viewLawDocument gets the viewer module first, then copies the
 * document to that name, hands the copy to the viewer and deletes it once the viewer returns.
 */
#include "trainer/documents/LawDocuments.h"

#include "platform/files/FileSystem.h"
#include "platform/files/PathResolver.h"
#include "platform/files/SafeFile.h"
#include "platform/ui/MessageBox.h"
#include "trainer/documents/LawViewer.h"
#include "trainer/messages/TrainerMessages.h"

#include <QDir>

QString LawDocument::documentFile(const QString &programFolder) const
{
    // The stored file sits in the "Prilohy" subfolder: base name "Zakon119" gives
    // "Prilohy/Zakon119.kvf", resolved against the program folder.
    return PathResolver::resolve(programFolder, QStringLiteral("Prilohy/") + baseName + QStringLiteral(".kvf"));
}

QString LawDocument::temporaryCopy(const QString &temporaryFolder) const
{
    // An empty folder gives an empty name rather than a bare file name, which QDir of an empty
    // path would place in the current folder; viewLawDocument reports that empty name as a missing
    // temporary folder.
    if (temporaryFolder.isEmpty())
        return {};
    return QDir(temporaryFolder).filePath(baseName + QStringLiteral(".pdf"));
}

const std::vector<LawDocument> &lawDocuments()
{
    // Built once, on the first call, and shared by every caller after it; the menu item and base
    // name differ only for the three decrees.
    static const std::vector<LawDocument> documents = {
        {QStringLiteral("Zakon288"), QStringLiteral("Zakon288"), QStringLiteral("Zákon 288/1995 Sb. - Zrušen!"),
         QStringLiteral("Zákon 288/1995 Sb.")},
        {QStringLiteral("Vyhlaska_1"), QStringLiteral("Vyhlaska1"), QStringLiteral("Vyhláška MV číslo 50/1996 Sb."),
         QStringLiteral("Vyhláška MV číslo 50/1996 Sb.")},
        {QStringLiteral("Vyhlaska_2"), QStringLiteral("Vyhlaska2"), QStringLiteral("Vyhláška ČBÚ č. 51/1996 Sb."),
         QStringLiteral("Vyhláška ČBÚ č. 51/1996 Sb.")},
        {QStringLiteral("Vyhlaska_3"), QStringLiteral("Vyhlaska3"), QStringLiteral("Vyhláška MZ č. 127/1996 Sb."),
         QStringLiteral("Vyhláška MZ č. 127/1996 Sb.")},
        {QStringLiteral("Zakon119"), QStringLiteral("Zakon119"), QStringLiteral("Zákon 119/2002 Sb."),
         QStringLiteral("Zákon 119/2002 Sb.")},
        {QStringLiteral("Priloha119"), QStringLiteral("Priloha119"), QStringLiteral("Příloha k zákonu 119/2002 Sb."),
         QStringLiteral("Příloha k zákonu 119/2002 Sb.")},
    };
    return documents;
}

namespace LawViewerLoader {

Result<LawViewer *> viewer()
{
    // Constructed on the first call only; each call asks the same module for its viewer.
    static ProgramModule::Loaded<LawViewer> module(QStringLiteral("varnel-law-viewer"),
                                                   TrainerMessages::lawViewerNotLoaded());
    return module.get();
}

} // namespace LawViewerLoader

void viewLawDocument(QWidget *owner, const QString &documentFile, const QString &title,
                     const QString &temporaryCopy)
{
    const Result<LawViewer *> viewer = LawViewerLoader::viewer();
    // Without a viewer nothing is read or copied, so no temporary file is left behind.
    if (!viewer) {
        MessageBox::show(owner, viewer.error(), QStringLiteral("Chyba:"));
        return;
    }
    // The document may have gone since start-up, or the temporary folder:
    // the failure says which, and why. Whatever stands under the copy's name
    // is replaced, never written through.
    const auto copy = [&documentFile, &temporaryCopy]() -> Result<> {
        // Checked before reading, so a missing temporary folder never costs a read of the
        // document.
        if (temporaryCopy.isEmpty())
            return Failure{TrainerMessages::noTemporaryFolder()};
        const Result<QByteArray> document = FileSystem::readWholeFile(documentFile);
        if (!document)
            return Failure{document.error()};
        return SafeFile::replaceName(temporaryCopy, *document);
    };
    if (const Result<> copied = copy(); !copied) {
        // The general line comes first and the copy's own reason under it.
        MessageBox::show(owner, TrainerMessages::documentNotShown() + u'\n' + copied.error(), QStringLiteral("Chyba:"));
        return;
    }
    (*viewer)->show(title, temporaryCopy);
    // A copy that cannot be deleted stays for the next opening to replace.
    (void)FileSystem::deleteFile(temporaryCopy);
}
