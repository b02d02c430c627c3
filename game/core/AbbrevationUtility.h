#pragma once
#include <string>

namespace game {

// Short forms of big numbers for counters: 1000 -> "1K", 2500000 -> "2M".
class AbbrevationUtility {
public:
    // The largest suffix whose value is at most |number|, with the quotient floored
    // (1999 -> "1K"); numbers below 1000 print in the plain float form.
    static std::string AbbreviateNumber(float number);
    // Money displays: below 10000 (negatives included) the plain form, from 10000 on as above.
    static std::string AbbreviateNumber_10000K(float number);
    // The plain float form: whole numbers as digits, others in their shortest exact form.
    static std::string plain(float number);
};

}  // namespace game
