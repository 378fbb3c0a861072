#pragma once

#include <QString>

// The process-wide login state: plain values set at start-up and login and
// read by every screen.
struct OturumState {
    QString userName;        // ADI of the logged-in user; written into KAYDIALAN
    QString branchNo;        // active branch number, the :sube of every list
    int termId = 0;          // DONEM.ID of the active term, the :donem of every list
    QString designFolder;    // folder of the report templates
    QString pictureFolder;   // folder of student and staff pictures
    QString databasePath;    // path or "host:/path" handed to the connection
    QString startDirectory;  // working directory at start
    QString skinName;        // colour scheme chosen in the status bar
};

extern OturumState Oturum;
