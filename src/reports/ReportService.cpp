#include "reports/ReportService.h"

#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"
#include "reports/uKresRapor.h"
#include "session/Oturum.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

bool isPlainName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(QStringLiteral("..")) && !name.contains(u':') && !name.contains(QChar(0));
}

QString designFolder()
{
    // An institution saved without "Rapor Yolu" keeps the program's own templates.
    QString folder = Oturum.designFolder.trimmed().isEmpty() ? QStringLiteral("taslak") : Oturum.designFolder;
    // Folders written on other systems may use backslashes.
    folder.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(folder))
        return folder;
    const QString start = Oturum.startDirectory.isEmpty() ? QDir::currentPath() : Oturum.startDirectory;
    return QDir(start).filePath(folder);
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
    return QDir::cleanPath(designFolder() + u'/' + name + QStringLiteral(".fr3"));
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
    PreparedReport pages;
    {
        Progress progress(parent, QStringLiteral("Rapor hazırlanıyor..."));
        pages = rapor->prepare([&progress](int) { return progress.step(); });
        if (progress.isCancelled())
            return;
    }
    ReportPreview preview(std::move(pages), name, parent);
    Form::execModal(&preview);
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
    ReportDesignerSources sources;
    sources.datasets = rapor->datasetFields();
    sources.variables = TdmodulRapor::variableNames();
    ReportDesigner designer(rapor->Rapor, path, sources, parent);
    Form::execModal(&designer);
}
