#include "checks/english_words.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace zelkit {

namespace {

struct Listed {
  TextView word;
  std::uint8_t classes;
};

constexpr std::uint8_t kEnd = kPhraseEnd;
constexpr std::uint8_t kQuant = kQuantifier;
constexpr std::uint8_t kMod = kModifier;
constexpr std::uint8_t kFree = kNeedsNoBasis;
constexpr std::uint8_t kHas = kInherent;
constexpr std::uint8_t kAny = kInherent | kOfAnything;

// What a word does in a claim's noun phrases. A phrase ends at a word that
// cannot belong to a term: the verbs claims are written with are listed, as
// other verbs cannot be told from nouns (the motor drives, the drives); a
// term read too long is still found by its first words.
constexpr Listed kListed[] = {
    {u"the", kReferenceWord}, {u"said", kReferenceWord},
    // Articles, determiners and pronouns.
    {u"a", kEnd}, {u"an", kEnd}, {u"this", kEnd}, {u"these", kEnd}, {u"those", kEnd}, {u"that", kEnd},
    {u"its", kEnd}, {u"it", kEnd}, {u"their", kEnd}, {u"they", kEnd}, {u"them", kEnd}, {u"his", kEnd},
    {u"her", kEnd}, {u"he", kEnd}, {u"she", kEnd}, {u"we", kEnd}, {u"our", kEnd}, {u"itself", kEnd},
    {u"themselves", kEnd}, {u"each", kEnd}, {u"every", kEnd}, {u"any", kEnd}, {u"all", kEnd},
    {u"some", kEnd}, {u"no", kEnd}, {u"another", kEnd}, {u"either", kEnd}, {u"neither", kEnd},
    {u"both", kEnd | kQuant}, {u"such", kEnd}, {u"what", kEnd}, {u"which", kEnd}, {u"who", kEnd},
    {u"whom", kEnd}, {u"whose", kEnd},
    // Prepositions.
    {u"of", kEnd}, {u"to", kEnd}, {u"in", kEnd}, {u"on", kEnd}, {u"at", kEnd}, {u"by", kEnd},
    {u"for", kEnd}, {u"with", kEnd}, {u"from", kEnd}, {u"into", kEnd}, {u"onto", kEnd}, {u"over", kEnd},
    {u"under", kEnd}, {u"between", kEnd}, {u"through", kEnd}, {u"throughout", kEnd}, {u"about", kEnd},
    {u"against", kEnd}, {u"along", kEnd}, {u"around", kEnd}, {u"via", kEnd}, {u"within", kEnd},
    {u"without", kEnd}, {u"across", kEnd}, {u"behind", kEnd}, {u"below", kEnd}, {u"above", kEnd},
    {u"beneath", kEnd}, {u"beside", kEnd}, {u"besides", kEnd}, {u"toward", kEnd}, {u"towards", kEnd},
    {u"upon", kEnd}, {u"after", kEnd}, {u"before", kEnd}, {u"during", kEnd}, {u"per", kEnd},
    {u"than", kEnd}, {u"as", kEnd}, {u"like", kEnd}, {u"among", kEnd}, {u"amongst", kEnd},
    {u"near", kEnd}, {u"off", kEnd}, {u"up", kEnd}, {u"down", kEnd}, {u"out", kEnd}, {u"away", kEnd},
    {u"past", kEnd}, {u"beyond", kEnd}, {u"except", kEnd}, {u"versus", kEnd}, {u"until", kEnd},
    // Conjunctions and the words that open a clause.
    {u"and", kEnd}, {u"or", kEnd}, {u"but", kEnd}, {u"nor", kEnd}, {u"wherein", kEnd},
    {u"whereby", kEnd}, {u"whereas", kEnd}, {u"where", kEnd}, {u"when", kEnd}, {u"whenever", kEnd},
    {u"while", kEnd}, {u"if", kEnd}, {u"unless", kEnd}, {u"so", kEnd}, {u"then", kEnd}, {u"thus", kEnd},
    {u"hence", kEnd}, {u"therefore", kEnd}, {u"because", kEnd}, {u"since", kEnd}, {u"whether", kEnd},
    {u"not", kEnd}, {u"also", kEnd}, {u"only", kEnd}, {u"further", kEnd}, {u"furthermore", kEnd},
    {u"thereof", kEnd}, {u"therein", kEnd}, {u"thereto", kEnd}, {u"therefrom", kEnd},
    {u"thereon", kEnd}, {u"therewith", kEnd}, {u"thereby", kEnd}, {u"thereafter", kEnd},
    {u"therebetween", kEnd}, {u"whereafter", kEnd}, {u"whereupon", kEnd}, {u"wherefrom", kEnd},
    {u"herein", kEnd}, {u"characterized", kEnd}, {u"characterised", kEnd}, {u"respectively", kEnd},
    // The verbs claims are written with.
    {u"is", kEnd}, {u"are", kEnd}, {u"be", kEnd}, {u"been", kEnd}, {u"being", kEnd}, {u"was", kEnd},
    {u"were", kEnd}, {u"has", kEnd}, {u"have", kEnd}, {u"had", kEnd}, {u"having", kEnd}, {u"do", kEnd},
    {u"does", kEnd}, {u"did", kEnd}, {u"can", kEnd}, {u"could", kEnd}, {u"may", kEnd}, {u"might", kEnd},
    {u"will", kEnd}, {u"would", kEnd}, {u"shall", kEnd}, {u"should", kEnd}, {u"must", kEnd},
    {u"comprises", kEnd}, {u"comprise", kEnd}, {u"comprising", kEnd}, {u"comprised", kEnd},
    {u"includes", kEnd}, {u"include", kEnd}, {u"including", kEnd}, {u"included", kEnd},
    {u"contains", kEnd}, {u"contain", kEnd}, {u"containing", kEnd}, {u"consists", kEnd},
    {u"consist", kEnd}, {u"consisting", kEnd}, {u"defines", kEnd}, {u"define", kEnd},
    {u"defining", kEnd}, {u"extends", kEnd}, {u"extend", kEnd}, {u"extending", kEnd},
    {u"according", kEnd}, {u"using", kEnd}, {u"relative", kEnd}, {u"operable", kEnd},
    {u"capable", kEnd}, {u"able", kEnd}, {u"configured", kEnd}, {u"adapted", kEnd},
    {u"causes", kEnd}, {u"cause", kEnd}, {u"causing", kEnd}, {u"provides", kEnd}, {u"providing", kEnd},
    {u"receives", kEnd}, {u"receiving", kEnd}, {u"determines", kEnd}, {u"determining", kEnd},
    {u"generates", kEnd}, {u"generating", kEnd}, {u"performs", kEnd}, {u"performing", kEnd},
    {u"executes", kEnd}, {u"executing", kEnd}, {u"stores", kEnd}, {u"storing", kEnd},
    {u"transmits", kEnd}, {u"transmitting", kEnd}, {u"sends", kEnd}, {u"sending", kEnd},
    {u"selects", kEnd}, {u"selecting", kEnd}, {u"forms", kEnd}, {u"forming", kEnd}, {u"becomes", kEnd},
    {u"remains", kEnd}, {u"moves", kEnd}, {u"rotates", kEnd}, {u"holds", kEnd}, {u"engages", kEnd},
    {u"surrounds", kEnd}, {u"faces", kEnd}, {u"supports", kEnd}, {u"contacts", kEnd},
    {u"controls", kEnd}, {u"detects", kEnd}, {u"measures", kEnd}, {u"allows", kEnd},
    {u"enables", kEnd}, {u"prevents", kEnd}, {u"corresponds", kEnd}, {u"represents", kEnd},
    {u"indicates", kEnd}, {u"identifies", kEnd}, {u"uses", kEnd}, {u"lies", kEnd}, {u"sits", kEnd},
    // Participles that do not end in -ed.
    {u"sent", kEnd}, {u"made", kEnd}, {u"held", kEnd}, {u"built", kEnd}, {u"taken", kEnd}, {u"given", kEnd},
    {u"shown", kEnd}, {u"known", kEnd}, {u"chosen", kEnd}, {u"driven", kEnd}, {u"written", kEnd},
    {u"bound", kEnd}, {u"found", kEnd}, {u"kept", kEnd}, {u"done", kEnd}, {u"seen", kEnd}, {u"worn", kEnd},
    // Skipped after the reference word: what the reference counts or picks.
    {u"one", kQuant}, {u"two", kQuant}, {u"three", kQuant}, {u"four", kQuant}, {u"five", kQuant},
    {u"six", kQuant}, {u"seven", kQuant}, {u"eight", kQuant}, {u"nine", kQuant}, {u"ten", kQuant},
    {u"plurality", kQuant}, {u"multiple", kQuant}, {u"several", kQuant}, {u"plural", kQuant},
    {u"respective", kQuant}, {u"corresponding", kQuant}, {u"remaining", kQuant}, {u"entire", kQuant},
    {u"whole", kQuant}, {u"aforementioned", kQuant}, {u"aforesaid", kQuant},
    {u"above-mentioned", kQuant}, {u"afore-mentioned", kQuant}, {u"abovementioned", kQuant},
    {u"individual", kQuant}, {u"various", kQuant}, {u"prior", kQuant}, {u"last", kQuant},
    {u"latest", kQuant}, {u"next", kQuant}, {u"current", kQuant}, {u"most", kQuant}, {u"recent", kQuant},
    // A superlative picks one of what was introduced: the highest ranked intent.
    {u"highest", kQuant}, {u"lowest", kQuant}, {u"largest", kQuant}, {u"smallest", kQuant},
    {u"greatest", kQuant}, {u"least", kQuant}, {u"nearest", kQuant}, {u"closest", kQuant},
    {u"farthest", kQuant}, {u"furthest", kQuant}, {u"longest", kQuant}, {u"shortest", kQuant},
    {u"best", kQuant}, {u"worst", kQuant}, {u"earliest", kQuant}, {u"fastest", kQuant},
    {u"slowest", kQuant}, {u"maximum", kQuant}, {u"minimum", kQuant}, {u"outermost", kQuant},
    {u"innermost", kQuant}, {u"uppermost", kQuant}, {u"lowermost", kQuant}, {u"topmost", kQuant},
    {u"bottommost", kQuant}, {u"foremost", kQuant}, {u"rearmost", kQuant},
    // A term's modifiers, which must match, but cannot be its head.
    {u"first", kMod}, {u"second", kMod}, {u"third", kMod}, {u"fourth", kMod}, {u"fifth", kMod},
    {u"sixth", kMod}, {u"seventh", kMod}, {u"eighth", kMod}, {u"ninth", kMod}, {u"tenth", kMod},
    {u"upper", kMod}, {u"lower", kMod}, {u"inner", kMod}, {u"outer", kMod}, {u"front", kMod},
    {u"rear", kMod}, {u"left", kMod}, {u"right", kMod}, {u"top", kMod | kHas}, {u"bottom", kMod | kHas},
    {u"distal", kMod}, {u"proximal", kMod}, {u"additional", kMod}, {u"initial", kMod},
    {u"final", kMod}, {u"primary", kMod}, {u"secondary", kMod}, {u"main", kMod}, {u"auxiliary", kMod},
    // What needs no basis: the claim's own words, the world around it.
    {u"art", kFree}, {u"claim", kFree}, {u"claims", kFree}, {u"invention", kFree}, {u"present", kFree},
    {u"method", kFree}, {u"methods", kFree}, {u"process", kFree}, {u"step", kFree}, {u"steps", kFree},
    {u"group", kFree}, {u"same", kFree}, {u"following", kFree}, {u"foregoing", kFree},
    {u"preceding", kFree}, {u"previous", kFree}, {u"other", kFree}, {u"others", kFree},
    {u"former", kFree}, {u"latter", kFree}, {u"rest", kFree}, {u"remainder", kFree}, {u"user", kFree},
    {u"users", kFree}, {u"patient", kFree}, {u"patients", kFree}, {u"operator", kFree}, {u"person", kFree},
    {u"ones", kFree}, {u"case", kFree}, {u"event", kFree}, {u"extent", kFree},
    {u"time", kFree}, {u"way", kFree}, {u"manner", kFree}, {u"form", kFree}, {u"basis", kFree},
    {u"order", kFree}, {u"presence", kFree}, {u"absence", kFree}, {u"purpose", kFree},
    {u"world", kFree}, {u"environment", kFree}, {u"ground", kFree}, {u"air", kFree},
    {u"atmosphere", kFree}, {u"earth", kFree}, {u"sun", kFree}, {u"gravity", kFree},
    {u"internet", kFree}, {u"web", kFree}, {u"range", kFree}, {u"use", kFree}, {u"result", kFree},
    {u"results", kFree}, {u"help", kFree}, {u"aid", kFree}, {u"means", kFree}, {u"vicinity", kFree},
    {u"formula", kFree}, {u"balance", kFree}, {u"background", kFree}, {u"foreground", kFree},
    {u"industry", kFree}, {u"field", kFree}, {u"mm", kFree}, {u"cm", kFree}, {u"nm", kFree}, {u"kg", kFree},
    // What any named thing has.
    {u"end", kHas}, {u"ends", kHas}, {u"side", kHas}, {u"sides", kHas}, {u"surface", kHas},
    {u"surfaces", kHas}, {u"edge", kHas}, {u"edges", kHas}, {u"center", kHas}, {u"centre", kHas},
    {u"middle", kHas}, {u"interior", kHas}, {u"exterior", kHas}, {u"inside", kHas | kEnd},
    {u"outside", kHas | kEnd}, {u"periphery", kHas}, {u"perimeter", kHas}, {u"circumference", kHas},
    {u"length", kHas}, {u"width", kHas}, {u"height", kHas}, {u"thickness", kHas}, {u"depth", kHas},
    {u"diameter", kHas}, {u"radius", kHas}, {u"axis", kAny}, {u"axes", kAny}, {u"direction", kAny},
    {u"directions", kAny}, {u"plane", kAny},
    {u"position", kHas}, {u"location", kHas}, {u"orientation", kHas}, {u"shape", kHas}, {u"size", kHas},
    {u"area", kHas}, {u"volume", kHas}, {u"weight", kHas}, {u"mass", kHas}, {u"temperature", kHas},
    {u"pressure", kHas}, {u"speed", kHas}, {u"velocity", kHas}, {u"rate", kHas}, {u"amount", kHas},
    {u"number", kHas}, {u"level", kHas}, {u"degree", kHas}, {u"ratio", kHas}, {u"value", kHas},
    {u"values", kHas}, {u"total", kHas}, {u"sum", kHas}, {u"majority", kHas}, {u"entirety", kHas},
    {u"half", kHas}, {u"tip", kHas}, {u"face", kHas}, {u"back", kHas}, {u"portion", kHas},
    {u"portions", kHas}, {u"part", kHas}, {u"parts", kHas}, {u"region", kHas},
    {u"content", kHas}, {u"concentration", kHas}, {u"density", kHas}, {u"frequency", kHas},
    {u"duration", kHas}, {u"point", kHas}, {u"sequence", kHas}, {u"sequences", kHas}, {u"root", kHas},
    {u"proportion", kHas}, {u"percentage", kHas}, {u"fraction", kHas}, {u"distance", kHas}, {u"angle", kHas},
    {u"state", kHas}, {u"status", kHas},
    {u"type", kHas}, {u"kind", kHas}, {u"quality", kHas}, {u"color", kHas}, {u"colour", kHas},
};

const std::unordered_map<TextView, std::uint8_t>& ListedWords() {
  static const std::unordered_map<TextView, std::uint8_t> words = [] {
    std::unordered_map<TextView, std::uint8_t> all;
    for (const Listed& listed : kListed) all[listed.word] |= listed.classes;
    return all;
  }();
  return words;
}

// Adverbs (electrically, pivotally) end a phrase; these nouns end as they do.
constexpr std::array<TextView, 10> kNounsInLy = {u"assembly", u"supply", u"family", u"anomaly", u"reply",
                                                 u"butterfly", u"monopoly", u"jelly", u"belly", u"trolly"};

bool EndsWith(TextView word, TextView end) { return word.size() > end.size() && word.ends_with(end); }

}  // namespace

std::uint8_t ClassifyEnglishWord(TextView lowercase) {
  const auto& listed = ListedWords();
  if (const auto it = listed.find(lowercase); it != listed.end()) return it->second;
  // The i-th, the n-th one picks one of what was introduced.
  if (lowercase.size() >= 3 && lowercase.ends_with(u"-th")) return kQuantifier;
  if (lowercase.size() >= 5 && lowercase.ends_with(u"ly")) {
    for (const TextView noun : kNounsInLy) {
      if (lowercase.ends_with(noun)) return kTermWord;
    }
    return kPhraseEnd;
  }
  for (const TextView end : {TextView(u"ed"), TextView(u"ing"), TextView(u"able"), TextView(u"ible"),
                             TextView(u"ive"), TextView(u"ous"), TextView(u"ful"), TextView(u"less")}) {
    if (lowercase.size() >= end.size() + 3 && lowercase.ends_with(end)) return kParticiple;
  }
  return kTermWord;
}

void AppendEnglishStem(TextView word, Text& out) {
  // The plural: arms, boxes, batteries (batterie, then battery below).
  if (word.size() > 3 && word.back() == u's' && !EndsWith(word, u"ss") && !EndsWith(word, u"us") &&
      !EndsWith(word, u"is")) {
    word.remove_suffix(1);
  }
  // A participle in -wn: blown, drawn, thrown (blow, draw, throw).
  if (word.size() >= 5 && word.ends_with(u"wn")) word.remove_suffix(1);
  const std::size_t before = word.size();
  // A verb and its noun: selected, selecting, selection; compared, comparison;
  // arranged, arrangement.
  for (const TextView end : {TextView(u"ation"), TextView(u"ison"), TextView(u"ion"), TextView(u"ment"),
                             TextView(u"ing"), TextView(u"ed")}) {
    if (word.size() >= end.size() + 3 && word.ends_with(end)) {
      word.remove_suffix(end.size());
      break;
    }
  }
  // The consonant doubled before the ending: transferred, transferring, transfer.
  const std::size_t kept = word.size();
  if (kept < before && kept >= 4 && word[kept - 1] == word[kept - 2]) {
    switch (word[kept - 1]) {
      case u'b': case u'd': case u'g': case u'm': case u'n': case u'p': case u'r': case u't': word.remove_suffix(1); break;
      default: break;
    }
  }
  const std::size_t begin = out.size();
  out += word;
  if (out.size() - begin > 3 && out.ends_with(u"ie")) {
    out.resize(out.size() - 2);
    out += u'y';
  } else if (out.size() - begin > 3 && out.back() == u'e') {
    out.pop_back();
  }
}

}  // namespace zelkit
