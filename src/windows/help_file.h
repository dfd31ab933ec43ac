// Finding the help file by name, and the help window's topic anchors.
#pragma once

#include <QString>

namespace boxnaut {

// The name given to the application before any language is active. The help files are HTML;
// the English one carries this name.
inline const char* const DefaultHelpFileName = "Boxnaut.html";

// Looks for name first in the current folder and then in programFolder ("\" counts as "/";
// a name that differs only in letter case is found too). Returns the found file's full path,
// or name unchanged when it lies in neither folder.
QString LocateHelpFile(const QString& name, const QString& programFolder);

// The anchor of topic n inside a help file: "topic1000" for the contents.
QString TopicAnchor(int topic);

} // namespace boxnaut
