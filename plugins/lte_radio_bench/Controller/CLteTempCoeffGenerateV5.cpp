#include "Controller/CLteTempCoeffGenerateV5.h"

CLteTempCoeffGenerateV5::CLteTempCoeffGenerateV5() : CLteTempCoeffGenerateV3(CapabilitySourceOf(true)) {}

CLteTempCoeffGenerateV5::CLteTempCoeffGenerateV5(SSource source) : CLteTempCoeffGenerateV3(std::move(source)) {}
