// The text operations the literal procedures are written in, beside the
// ones the product shares (text/text.h), with the same edges: positions are
// 1-based, nothing fails.
//
//   SplitText(u"1,,2", u",") == {u"1", u"", u"2"}
#pragma once

#include "text/text.h"

namespace zelkit {

Text LastChar(TextView s);          // empty for an empty s
Text WithoutFirstChar(TextView s);  // empty for a text of length 0 or 1

// Every character of s that is one of delimiters ends a field: k delimiters
// give k + 1 fields, empty ones included. An empty s gives no field at all.
TextArray SplitText(TextView s, TextView delimiters);

// s without the characters U+0000..U+0020 at either end. U+3000 stays.
Text TrimBlanks(TextView s);

}  // namespace zelkit
