#pragma once
// Small stateless conversions several items share: hexadecimal text of byte blocks, GSM power
// control levels, fixed-point forms, the LTE channel-to-frequency conversion and the phase
// encodings of the TX IQ and DPD data.

// Each byte as two upper-case hex digits and a blank, the last blank replaced by the terminator
// (3 * length - 1 characters). False when textSize < 3 * length, when length is 0 or a pointer
// is null; then text is untouched.
bool BytesToSpacedHex(const unsigned char* data, unsigned length, char* text, unsigned textSize);
// The inverse: byte i from the two hex digits (either case) at 3i, followed by a blank or the
// terminator. False when the text holds more bytes than dataSize, or at the first pair that is
// not two hex digits followed by a blank or the end (bytes converted before it stay). Never
// writes more than dataSize bytes.
bool SpacedHexToBytes(const char* text, unsigned textLength, unsigned char* data, unsigned dataSize);

// GSM power control level <-> output power in dBm. band: 0 none, 1 GSM850, 2 GSM900,
// 3 DCS1800, 4 PCS1900; other bands give 0.
int ApcLevelToTargetValue(int band, short level);
int ApcTargetValueToLevel(int band, int power);

// 4096 / x rounded half away from zero in single precision; 0 (or not a number) gives
// 0x80000000 (INT32_MIN). Results beyond the 32-bit range saturate.
int FloatToInvQ12(float x);
// The same in double precision (4096 / x rounded half away from zero, saturated).
int DoubleToInvQ12(double x);
// 4096 / v; v = 0 counts as 1.
float InvQ12ToFloat(int v);
int FloatToQ5(float x);        // x * 32 truncated toward zero (saturating)
float Q5ToFloat(short v);      // v * 0.03125
int DoubleToTenths(double x);  // x * 10 truncated toward zero (saturating)
double TenthsToDouble(short v);
int DoubleToQ5(double x);  // x * 32 truncated toward zero (saturating)
double UQ5ToDouble(unsigned short v);

// Carrier frequency in units of 100 kHz of an LTE channel; bandIndex = band number - 1 (0..43).
// Indices outside the table give 0.
double LteEarfcnToFrequency(int bandIndex, unsigned short earfcn, bool isDownlink);
constexpr int kLteChannelTableRows = 44;

// Phase word of an angle in degrees. Mode 1: 11-bit sine and cosine (x 512) packed as
// (sin & 0x7FF) << 16 | (cos & 0x7FF); other modes: angle / 180 * 256.
void EncodePhase(double angleDeg, int* out, int mode);
// The inverse; false only in mode 1 when the sine or cosine part lies outside -1..1.
bool DecodePhase(int value, short* out, int mode);
// Two's-complement value of the low n bits of value (1 <= n <= 32; other n give value).
int SignExtendBits(unsigned char n, int value);
