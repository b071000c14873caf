#pragma once
// What the temperature-coefficient generators share: the nine INI files (target, ADC0 to ADC7,
// ADC3 the reference step), the rule that a band's section must be in all of them or in none
// of the ADC files, and the number lists they read and write.
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Controller/LteLogging.h"

class TIniFile;

namespace lte_temp_coeff {

constexpr int kAdcFiles = 8;
constexpr int kReferenceAdc = 3;
constexpr int kBandRows = 25;
constexpr int kCompValues = 15;  // values of one temperature compensation list
constexpr int kPaSections = 8;   // PA sections of a TPC section
constexpr int kReadStep = 4;     // the compensation lists are read at the normal temperature step
constexpr const char* kDefaultGains = "0,0,0,0,0,0,0,0";
constexpr const char* kDefaultComp = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

enum class ESection { Fine, NotSupported, Inconsistent };

// The section in all nine files: fine; in none of the ADC files: the band is not supported;
// otherwise inconsistent, with the message naming the band, the section and each file.
ESection CheckSection(TIniFile* target, TIniFile* const adc[kAdcFiles], int band, const QByteArray& section,
                      QString* message);

// A number list of a key: its values (the default text when the key is missing). Returns false,
// with a message naming the file and the section, when the key holds other than `count` values
// (at most `count` when `upTo`): reading on would pass the generator's lists.
bool ReadNumbers(TIniFile* file, const QString& fileLabel, const QByteArray& section, const QByteArray& key,
                 const char* defaultText, int count, bool upTo, std::vector<float>* values, QString* message);

// The values with five decimals in fixed notation, joined by "," (any locale).
std::string FormatList(const std::vector<float>& values);

QString AdcLabel(int index);  // "ADC0" .. "ADC7"
QByteArray Key(const char* format, int number);

}  // namespace lte_temp_coeff
