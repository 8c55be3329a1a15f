// The full reading of claims in English, Chinese and Korean: the same
// FullReading as the Japanese one, so that the tree, the table, the picture
// and the checks read every language alike.
//
//   FullReading r = ReadForeignClaims(u"1. A pump.\n2. The pump of claim 1 or 3.", ClaimLanguage::kEnglish, {});
//   // r.claims[1].cites: claims 1 and 3, alternative
//
// Claims: a line that starts with the claim's number and a full stop ("1.",
// "2 .", "1.A method", Chinese also "1、"), or with the word for claim and
// the number ("Claim 1:", "[Claim 1]", 【청구항 1】, 청구항 1, 【权利要求1】);
// and, where claims run together on one line, the next claim's number and
// full stop behind a sentence's end (…。2.根据…, "…claim 1. 3. The"), claim 1
// behind the section's heading (权利要求书1., "What is claimed is: 1."). A claim
// runs to the next claim's line or to a heading that ends the claims
// (Abstract, 说明书摘要, 【요약서】, any 【…】 that is no claim header). The
// lines before the first claim ("What is claimed is:", "Claims") belong to
// no claim. A body that only says the claim is gone ("(Canceled)",
// "(Cancelled)", "[Deleted]", 删除, 삭제) is a deleted claim.
//
// Citations, in lists of numbers (commas and the words for "or" and "and")
// and ranges:
//   English: claim 1, claims 1 or 2, claim 1 or claim 2, claims 1-3 and 5,
//     claims 1 through 4, any one of (the) claims 1 to 3, and any (one of
//     the), one of the, one or more of the, at least one of the or the
//     preceding/previous/foregoing claims, which cite every claim before it
//     in the alternative; "the preceding claim" alone cites the one just
//     before. "or", and "any", "one of" or "either" in front, make a list
//     alternative.
//   Chinese: 权利要求1, 权利要求1或2, 权利要求1-3任一项, 权利要求1至3中任一项,
//     and 前述/上述权利要求(中任一项), 前述任一项权利要求, which cite every
//     claim before it; 或 in the list, or 任一项, 任意一项, 之一 behind it,
//     make it alternative.
//   Korean: 제1항, 1항, 제 1 항, 제1항 또는 제2항, 제1항 내지 제3항 중 어느 한
//     항, 제1 내지 3항, 청구항 1; 또는 in the list, or 중 어느 한 (하나), 중에서
//     선택된, 중 택일, 중의 어느, 가운데 어느 behind it (spaced as the writer
//     pleases), make it alternative. 제1 항체, 제2 항목 are no claims.
// Two references joined by the word for "or" (the method of claim 1 or the
// device of claim 2) cite in the alternative, as in Japanese. References
// into other documents are skipped: claim 1 of U.S. Patent No. …, 专利…号的
// 权利要求1, 专利申请的权利要求1, 对比文件1的权利要求2, 특허 제…호의 청구항 1,
// and Korean 제N항 behind an article (제42조 제4항). The word for claim with
// a number that cannot be read, (1), ①, 一, or one too long for a claim, is
// kept as unread.
#pragma once

#include "full/full_reading.h"

namespace zelkit {

// language is English, Chinese or Korean; never fails.
FullReading ReadForeignClaims(TextView text, ClaimLanguage language, const AnalysisLimits& limits);

}  // namespace zelkit
