#pragma once
#include <QString>
#include <QStringList>

// The two floating-picture scripts (pictures falling down or rising up the
// page). The listing page and the settings preview carry the same scripts and
// differ only in a few setting lines, which the caller passes in whole.
namespace FloatingEffectScript {

struct FallingSettings
{
    QString CountLine;     // e.g. "var no = 3;"
    QString DistanceLine;  // e.g. "var snowdistance = \"190\";"
    QString SizeLine;      // e.g. "var i, doc_width = 580, doc_height = 190;"
};

struct RisingSettings
{
    QString CountLine;     // e.g. "var no = 3; // image number or falling rate"
    QString SizeLine;      // e.g. "var i, doc_width = 800, doc_height = 1800;"
};

// The settings preview's lines.
FallingSettings PreviewFalling();
RisingSettings PreviewRising();

// The script lines, {pic} being the picture's address as it goes into the
// script's string literals (the caller makes it safe with
// PageScripts::ScriptStringLiteral).
QStringList Falling(const QString &pic, const FallingSettings &settings);
QStringList Rising(const QString &pic, const RisingSettings &settings);

} // namespace FloatingEffectScript
