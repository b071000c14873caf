#pragma once
// Texts of a calibration selection that both the offer of the target and the reading of a
// selection compare against.
#include <QString>

// Calibration methods a root offers.
inline const QString kCalMethodFhcText = QStringLiteral("FHC");
inline const QString kCalMethodTraditionalText = QStringLiteral("Traditional");
inline const QString kCalMethodListModeText = QStringLiteral("List Mode");

// The crystal's AFC item, whose options name the RATs that share it.
inline const QString kAfcItemText = QStringLiteral("AFC");
