#pragma once
// Texts of the power-amplifier calibration items (DPD, ET, APT, MIPI PA, V7 path loss), kept
// verbatim: users' logs and scripts look for them.
namespace multirat_texts {

// MIPI PA
constexpr const char kMipiSetPaBias[] = "CLteMipiPa::SetPaBiasData mipiConfig";
constexpr const char kMipiUploadBegin[] = "CLteMipiPa::UploadFromFlash begin mipi config:";
constexpr const char kMipiUploadBandCounter[] = "CLteMipiPa::UploadFromFlash bandCounter ";
constexpr const char kMipiDownloadBegin[] = "CLteMipiPa::DownloadToFlash begin";

}  // namespace multirat_texts
