#pragma once
// The RF plug-ins' AFC pages on targets with the multi-RAT AFC: the page model filled with the
// general core's item's initial DAC, slope and cap ID by the RAT's writer (GSM 0; TD-SCDMA and
// WCDMA 1 and 3; LTE 4 and 5), and the page's values stored into the item. Another RAT index
// gives the error model "It does not support this rat.(<index> )". They need the page-model
// paths of the framework, which the console build does not carry, so they live here and not with
// the core. Neither talks to the target; they run between the core's jobs (never while one runs).
#include <cstdint>
#include <string>

#include <QJsonObject>
#include <QString>

class CMmrfAfc;

class CGeneralCoreAfcRelay {
public:
    // The general core's item.
    CGeneralCoreAfcRelay();
    explicit CGeneralCoreAfcRelay(CMmrfAfc& item) : m_item(item) {}

    std::string GetAfcCalibrationData(const std::string& pageModel, int ratIndex) const;
    // A slope text that is the one the item's word shows keeps that word (a word of 0, or one
    // finer than the text, goes back as the handset held it); another text is the page's slope.
    void SetAfcCalibrationData(const std::string& pageModel, int ratIndex);

    // The slope an AFC page shows of an inverse slope word: 4096 / word in double precision
    // (a word of 0 as 1), narrowed to float, six significant digits.
    static QString SlopeText(std::int32_t slopeWord);
    // Whether a page's slope text is the one the held word shows, which comes back while nobody
    // edits the box: it stands for the held word itself, so a word of 0 (shown as 4096, which no
    // slope gives back) or one finer than six digits tell (0x80000000, which the console writes
    // for a slope of 0) goes back as the handset held it. The AFC pages of the multi-RAT record
    // and LTE's own record take it so.
    static bool IsHeldSlopeText(const QString& text, std::int32_t held);
    // The slope a page's slope box takes of an entered one: the one the inverse slope word the
    // Write makes of it shows (`SlopeText`), which a new Read shows again; the word is the nearest
    // whose slope lies within the box's limits.
    static double KeptSlope(double slope, double minimum, double maximum);

    // The writers by RAT; a zero slope word shows as 4096. The cap ID is the item's
    // signed field and shows as such: a negative one read back as its unsigned text would be no
    // number the page's reader takes, and the page would write 0.
    static std::string GetMmrfAfcDataModelGsm(QJsonObject model, std::uint16_t initAfcDac, std::int32_t slopeWord,
                                              std::int32_t capId);
    static std::string GetMmrfAfcDataModelWcdma(QJsonObject model, std::uint16_t initAfcDac, std::int32_t slopeWord,
                                                std::int32_t capId);
    static std::string GetMmrfAfcDataModelLte(QJsonObject model, std::uint16_t initAfcDac, std::int32_t slopeWord,
                                              std::int32_t capId);

private:
    CMmrfAfc& m_item;
};
