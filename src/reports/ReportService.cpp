#include "reports/ReportService.h"

#include "app/StandardFolders.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPreviewPaper.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"
#include "reports/ReportCatalog.h"
#include "reports/uKresRapor.h"
#include "session/Oturum.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <optional>

namespace {

bool isPlainName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(QStringLiteral("..")) && !name.contains(u':') && !name.contains(QChar(0));
}

QString designFolder()
{
    // An institution saved without "Rapor Yolu" keeps the program's own templates.
    return StandardFolders::inData(Oturum.designFolder.trimmed().isEmpty() ? QStringLiteral("taslak")
                                                                           : Oturum.designFolder);
}

// Names are matched without regard to letter case: commands spell some names
// differently ("ogrenciAile", "ogrenciaile") and Windows folders copied over
// keep whatever case they had. An exact match wins; with none, the name as given
// (where the designer would create it).
QString fileInFolder(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    if (dir.exists(fileName))
        return dir.filePath(fileName);
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &file : files)
        if (file.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    return dir.filePath(fileName);
}

// The template's path, or empty after telling the user why there is none.
QString templatePathOrWarn(const QString &name)
{
    QString error;
    const QString path = ReportService::templatePath(name, &error);
    if (path.isEmpty())
        Messages::warning(error);
    return path;
}

// The name the user knows a report by: the caller's, else the one the template
// carries, else its file name.
QString captionOf(const QString &given, const ReportTemplate &report, const QString &name)
{
    if (!given.trimmed().isEmpty())
        return given.trimmed();
    const QString own = report.root().attribute(QStringLiteral("ReportOptions.Name")).trimmed();
    return own.isEmpty() ? name : own;
}

// Lays a template out under the progress window; nothing when the user cancelled.
std::optional<PreparedReport> prepareShowingProgress(TdmodulRapor *rapor, const ReportTemplate &report, QWidget *parent)
{
    Progress progress(parent, QStringLiteral("Rapor hazırlanıyor..."));
    PreparedReport pages = rapor->prepare(report, [&progress](int) { return progress.step(); });
    if (progress.isCancelled())
        return std::nullopt;
    return pages;
}

// Previews a template over the module's datasets and values. "Sayfa Yapısı" lays out
// a copy again on the chosen paper, so the template itself never changes under the user.
void previewTemplate(TdmodulRapor *rapor, const ReportTemplate &report, const QString &caption, QWidget *parent)
{
    ReportTemplate onPaper = report;
    std::optional<PreparedReport> pages = prepareShowingProgress(rapor, onPaper, parent);
    if (!pages)
        return;
    ReportPreview preview(std::move(*pages), caption, parent);
    preview.setRelayout(ReportPreviewPaper::layoutOf(onPaper), [rapor, &onPaper, &preview](const QPageLayout &layout) {
        ReportPreviewPaper::apply(onPaper, layout);
        return prepareShowingProgress(rapor, onPaper, &preview);
    });
    Form::execModal(&preview);
}

// Points each named picture object at its file, in place of what the template holds.
void putPictures(ReportTemplate &report, const QHash<QString, QString> &pictures)
{
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        for (const ReportItem &page : report.pages()) {
            ReportItem picture = page.child(it.key());
            if (picture.isNull() || picture.kind() != ReportItem::Kind::Picture)
                continue;
            picture.removeAttribute(QStringLiteral("Picture.PropData"));
            picture.removeAttribute(QStringLiteral("DataSetName"));
            picture.removeAttribute(QStringLiteral("DataField"));
            picture.setAttribute(QStringLiteral("FileLink"), it.value());
        }
    }
}

// The module of one command: created when missing, destroyed when the command ends.
struct ModuleOfCommand {
    ModuleOfCommand() : module(ensureDmodulRapor()) {}
    ~ModuleOfCommand() { delete module; }
    TdmodulRapor *module;
};

} // namespace

QString ReportService::templatePath(const QString &name, QString *error)
{
    if (!isPlainName(name)) {
        if (error)
            *error = QStringLiteral("Geçersiz rapor adı: %1").arg(name);
        return QString();
    }
    return QDir::cleanPath(fileInFolder(designFolder(), name + QStringLiteral(".fr3")));
}

void ReportService::showReport(const QString &name, QWidget *parent)
{
    showReport(name, ReportScreenData(), parent);
}

void ReportService::showReport(const QString &name, const ReportScreenData &screen, QWidget *parent)
{
    const QString path = templatePathOrWarn(name);
    if (path.isEmpty())
        return;
    ModuleOfCommand command;
    TdmodulRapor *rapor = command.module;
    for (auto it = screen.datasets.cbegin(); it != screen.datasets.cend(); ++it)
        rapor->addDataset(it.key(), it.value());
    rapor->setScreenValues(screen.values);
    rapor->loadTemplate(path);
    putPictures(rapor->Rapor, screen.pictures);
    previewTemplate(rapor, rapor->Rapor, captionOf(screen.caption, rapor->Rapor, name), parent);
}

void ReportService::designTemplate(const QString &name, QWidget *parent)
{
    const QString path = templatePathOrWarn(name);
    if (path.isEmpty())
        return;
    ModuleOfCommand command;
    TdmodulRapor *rapor = command.module;
    // Saving the built-in page over a file that exists but could not be read would lose it.
    QString unreadable;
    if (!rapor->loadTemplate(path, &unreadable) && !unreadable.isEmpty()) {
        Messages::warning(QStringLiteral("Rapor şablonu okunamadı: %1\n%2").arg(QDir::toNativeSeparators(path), unreadable));
        return;
    }
    if (!QFileInfo::exists(path))
        Messages::info(QStringLiteral("%1 şablonu henüz yok; yeni bir şablon başlatılıyor.\n"
                                      "\"Kaydet\" onu şu dosyaya yazar: %2")
                           .arg(name, QDir::toNativeSeparators(path)));
    ReportDesigner designer(rapor->Rapor, path, ReportCatalog::designerSources(rapor->datasetFields(), TdmodulRapor::variableNames()), parent);
    designer.setPreviewer([rapor, name](const ReportTemplate &report, QWidget *owner) {
        previewTemplate(rapor, report, captionOf(QString(), report, name), owner);
    });
    Form::execModal(&designer);
}
