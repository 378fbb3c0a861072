#pragma once

#include <QString>

// The folder that holds pictures by file name (students', staff's): the
// database stores only the name, so a picture must lie in the folder to be
// found again.
namespace PictureFolder {

// Brings the file at `path` into `folder` and returns the name it has there:
// the file itself when it already lies there, the file of the same name when
// that holds the same picture, else a copy under its own name or, when another
// file has that name, under "name (2).ext", "name (3).ext"... No file is ever
// replaced. The folder is created when missing. Empty when the copy failed.
QString adopt(const QString &folder, const QString &path);

} // namespace PictureFolder
