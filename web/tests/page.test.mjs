// The page as a user uses it, in Debian's chromium (headless): opened from
// file://, claims pasted, 実 行 pressed, the tree read and saved, every
// request the page makes watched. The tree must be byte for byte what
// `zelkit-tree --crlf` writes for the same text.
//
//   ZELKIT_HTML=build/web/zelkit.html ZELKIT_TREE=build/release/cli/zelkit-tree \
//     node --test web/tests/
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser, root } from './browser.mjs';

const pageUrl = pathToFileURL(resolve(root, process.env.ZELKIT_HTML ?? 'build/web/zelkit.html')).href;
const tool = resolve(root, process.env.ZELKIT_TREE ?? 'build/release/cli/zelkit-tree');
const scratch = mkdtempSync(join(tmpdir(), 'zelkit-page-'));

// What the tool writes for a text: its standard output, or its message.
function toolOn(text, ...options) {
  const run = spawnSync(tool, ['--crlf', ...options], { input: Buffer.from(text, 'utf8'), maxBuffer: 2 ** 30 });
  assert.ok(run.status === 0 || run.status === 1, `${tool}: ${run.stderr}`);
  return { tree: run.stdout, message: run.stderr.toString('utf8').replace(/^zelkit-tree: standard input: |\n$/g, '') };
}

// The C++ string literals that make up `name` in tests/support/test_texts.h.
function sharedText(name) {
  const header = readFileSync(join(root, 'tests/support/test_texts.h'), 'utf8');
  const start = header.indexOf(`${name} =`);
  const literals = header.slice(start, header.indexOf(';', start)).matchAll(/u"((?:[^"\\]|\\.)*)"/g);
  const escapes = { r: '\r', n: '\n', '"': '"', '\\': '\\' };
  return [...literals].map((m) => m[1].replace(/\\(.)/g, (_, c) => escapes[c])).join('');
}

// 30 claims, each naming every claim before it: 2^29 rows.
function explodingClaims() {
  let text = '【請求項１】Ａ。\r\n';
  for (let n = 2; n <= 30; ++n) text += `【請求項${n}】請求項１～${n - 1}のいずれかに記載のＡ。\r\n`;
  return text;
}

// Claim k citing 請求項１～k−1のいずれか一項, in fullwidth digits: the exact
// tree explodes past its limit from 22 claims on; the picture of 18 (969
// levels crossed) is laid out, those of 19 and more are over its limit.
const fullwidth = (n) => String(n).replace(/[0-9]/g, (d) => String.fromCharCode(0xff10 + Number(d)));
function denseClaims(count) {
  let text = '【請求項１】Ａ。\n';
  for (let k = 2; k <= count; ++k) text += `【請求項${fullwidth(k)}】請求項１～${fullwidth(k - 1)}のいずれか一項に記載のＡ。\n`;
  return text;
}

// Eighteen dense claims and five that each cite the two before them: a tree
// past its limit (1.8 million rows) and a picture within its limits (984
// levels crossed), the densest the page lays out.
function denseClaimsPastTheTree() {
  let text = denseClaims(18);
  for (let k = 19; k <= 23; ++k) {
    text += `【請求項${fullwidth(k)}】請求項${fullwidth(k - 2)}又は${fullwidth(k - 1)}に記載のＡ。\n`;
  }
  return text;
}

const treeInputs = {
  'the CLI test claims': readFileSync(join(root, 'tests/cli/data/four_claims.txt'), 'utf8'),
  'the shared drive-unit claims': sharedText('kDriveUnitClaims'),
  'claims that name ranges, lists and either of two':
    '【請求項１】Ａ。【請求項２】請求項１に記載のＡ。【請求項３】請求項１又は２に記載のＡ。' +
    '【請求項４】請求項１～３のいずれか１項に記載のＡ。【請求項５】請求項１乃至４のいずれかに記載のＡ。' +
    '【請求項６】Ｂ。【請求項７】請求項２、４または６に記載のＢ。【請求項１１】請求項１に記載のＡ。',
  'no claims at all': '特許請求の範囲',
  'an empty box': '',
};

let browser;
let page;
const requests = [];

async function paste(text) {
  await page.$eval('#Memo1', (box) => { box.value = ''; });
  await page.focus('#Memo1');
  if (text) await page.keyboard.sendCharacter(text);
}

const claimsShown = () => page.$eval('#Memo1', (box) => box.value);
const asBoxShowsIt = (text) => text.replace(/\r\n?/g, '\n');

// The rows of a tree text, and those the tree box has laid out (all of a
// small tree's).
const rowsOf = (tree) => {
  const rows = tree.toString().split(/\r?\n/);
  return rows.at(-1) === '' ? rows.slice(0, -1) : rows;
};
const treeShown = () => page.$eval('#Memo3', (box) =>
  (box.dataset.rows ? box.querySelector('.rows').textContent.split('\n') : []));

// The bytes of the file a click on the button saves.
async function saved(button, fileName) {
  for (const file of readdirSync(scratch)) rmSync(join(scratch, file));
  await page.click(button);
  // The browser may list the file before it has written its bytes: it is
  // taken once nothing is still downloading and its size has held for a
  // poll (an empty file for a second).
  let lastSize = -1;
  for (let waited = 0; waited < 5000; waited += 50) {
    const files = readdirSync(scratch);
    if (files.includes(fileName) && !files.some((file) => file.endsWith('.crdownload'))) {
      const { size } = statSync(join(scratch, fileName));
      if (size === lastSize && (size > 0 || waited >= 1000)) return readFileSync(join(scratch, fileName));
      lastSize = size;
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  throw new Error(`${fileName} was not saved`);
}

async function saveTree(lineEnd) {
  await page.click(`input[name="LineEnd"][value="${lineEnd}"]`);
  return saved('#SaveTree', 'claim_tree.txt');
}

// The texts the page says of its own state, as the core gave them to it.
const pageTexts = () => page.$eval('#PageTexts', (script) => JSON.parse(script.textContent));

async function closeErrorBox() {
  if (await page.$('#ErrorBox[open]')) {
    await page.click('#ErrorOk');
    await page.waitForSelector('#ErrorBox:not([open])');
  }
}

// The line-by-line tree's box, checked or not, as a click sets it; the
// click runs the text again, and the checks that follow are waited for.
async function setExactTree(checked) {
  if (await page.$eval('#ExactTree', (box) => box.checked) === checked) return;
  await closeErrorBox();
  await page.$eval('#ExactTree', (box) => box.click());
  await page.waitForFunction(() => !document.documentElement.hasAttribute('data-busy'));
  await closeErrorBox();
}

// Pastes text, runs, and waits until the checks are shown; a tree that
// failed leaves its message open, and OK closes it.
async function runChecked(text) {
  await closeErrorBox();
  const checked = await page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
  await paste(text);
  await page.click('#Button');
  await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before, {}, checked);
  await closeErrorBox();
}

// Claims one to a line, claim k (k > 1) written by cites(k).
function claimsText(count, cites) {
  let text = '';
  for (let k = 1; k <= count; ++k) text += `【請求項${k}】${k === 1 ? '' : cites(k)}Ａ。\n`;
  return text;
}

async function errorShown() {
  await page.waitForSelector('#ErrorBox[open]');
  const message = await page.$eval('#ErrorMessage', (p) => p.textContent);
  await page.click('#ErrorOk');
  await page.waitForSelector('#ErrorBox:not([open])');
  return message;
}

// Opens the 図 page and waits until the picture is wholly in its pane: it
// comes in batches, only while the pane is shown, and the pane is aria-busy
// until the last is in.
async function openPicture() {
  await page.click('#PictureTab');
  await page.waitForSelector('#Picture[aria-busy="false"] svg');
}

before(async () => {
  browser = await launchBrowser();
  page = await browser.newPage();
  page.on('request', (request) => requests.push(request.url()));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: scratch });
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready="true"]');
});

after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

describe('the tree', () => {
  for (const [name, text] of Object.entries(treeInputs)) {
    test(`of ${name} is the tool's, byte for byte`, async () => {
      const expected = toolOn(text).tree;
      await paste(text);
      await page.click('#Button');
      assert.deepEqual(await treeShown(), rowsOf(expected));
      assert.deepEqual(await saveTree('crlf'), expected);
      assert.equal(await claimsShown(), asBoxShowsIt(text));
    });
  }

  // The box lays out only the rows in view: scrolled to the end, it shows
  // the last rows.
  test('of a benchmark text of 2,000 rows is the tool\'s, shown to its last row', async () => {
    const generator = resolve(tool, '../../bench/zelkit_claims_text');
    const text = spawnSync(generator, ['2000']).stdout.toString('utf8');
    assert.ok(text.length > 0, `${generator} wrote nothing`);
    await paste(text);
    await page.click('#Button');
    const expected = toolOn(text).tree;
    assert.deepEqual(await saveTree('crlf'), expected);
    const rows = rowsOf(expected);
    assert.equal(await page.$eval('#Memo3', (box) => Number(box.dataset.rows)), rows.length);
    assert.ok(rows.length > 1000);
    assert.deepEqual((await treeShown()).slice(0, 10), rows.slice(0, 10));
    const shownAtEnd = await page.$eval('#Memo3', async (box) => {
      box.scrollTop = box.scrollHeight;
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
      return box.querySelector('.rows').textContent;
    });
    assert.ok(shownAtEnd.endsWith(rows.slice(-10).join('\n')));
  });

  test('is saved with LF when LF is chosen', async () => {
    await paste(sharedText('kDriveUnitClaims'));
    await page.click('#Button');
    assert.equal((await saveTree('lf')).toString('utf8'), asBoxShowsIt(sharedText('kDriveUnitTree')));
  });

  // What goes to the clipboard is caught on its way there: the system
  // clipboard of a Linux desktop turns CR LF into LF itself.
  test('is copied with the line ends chosen', async () => {
    await page.evaluate(() => {
      navigator.clipboard.writeText = async (text) => { window.copiedText = text; };
    });
    await paste(sharedText('kDriveUnitClaims'));
    await page.click('#Button');
    for (const [lineEnd, expected] of [['crlf', sharedText('kDriveUnitTree')],
                                       ['lf', asBoxShowsIt(sharedText('kDriveUnitTree'))]]) {
      await page.click(`input[name="LineEnd"][value="${lineEnd}"]`);
      await page.click('#CopyTree');
      await page.waitForFunction(() => document.getElementById('Status').textContent !== '');
      assert.equal(await page.evaluate(() => window.copiedText), expected);
    }
  });
});

// Measured in the font the browser picked for the box from its list (on
// Linux, IPAGothic, which scripts/install-deps installs).
test('the tree box\'s font lines the tree up', async () => {
  const widths = await page.$eval('#Memo3 .rows', (rows) => {
    const context = document.createElement('canvas').getContext('2d');
    context.font = getComputedStyle(rows).font;
    return ['0', 'M', '├', '└', '｜', '　'].map((glyph) => context.measureText(glyph).width);
  });
  const [cell, ...others] = widths;
  assert.ok(cell > 0);
  assert.deepEqual(others, [cell, 2 * cell, 2 * cell, 2 * cell, 2 * cell]);
});

describe('the keys', () => {
  for (const [name, keys] of [['Ctrl+Enter', ['Control', 'Enter']], ['Alt+R', ['Alt', 'r']]]) {
    test(`${name} runs the analysis`, async () => {
      await paste(sharedText('kDriveUnitClaims'));
      await paste('【請求項１】Ａ。');
      await page.click('#Button');
      assert.deepEqual(await treeShown(), ['1']);
      await paste(sharedText('kDriveUnitClaims'));
      for (const key of keys) await page.keyboard.down(key);
      for (const key of keys.reverse()) await page.keyboard.up(key);
      assert.deepEqual(await treeShown(), rowsOf(sharedText('kDriveUnitTree')));
      assert.equal(await claimsShown(), asBoxShowsIt(sharedText('kDriveUnitClaims')));
    });
  }
});

describe('an error', () => {
  // As in the window's box: a full stop after a message whose last character
  // sorts after ".".
  const withFullStop = (message) => (message.at(-1) > '.' ? `${message}.` : message);
  // The tool's own message, or the page's longer one where the page, like the
  // window, says more (a tree over the limits: why, and where to look).
  const cases = {
    'the conversion error': {
      text: readFileSync(join(root, 'tests/cli/data/range_cut_short.txt'), 'utf8'),
      shown: (toolMessage) => withFullStop(toolMessage),
    },
    'a 100,000-digit range bound': {
      text: `【請求項１】【請求項２】請求項${'1'.repeat(100000)}～1`,
      shown: (toolMessage) => {
        assert.equal(toolMessage, "'11111111111111111111…（100,000 文字）' は整数ではありません");
        return withFullStop(toolMessage);
      },
    },
    'the size limit': {
      text: explodingClaims(),
      shown: () => '樹形図が大きすぎるため表示できません：536,870,912 行になり、上限の 1,000,000 行を超えます。' +
        '\n\n複数の請求項を引用する請求項を、さらに複数の請求項を引用する請求項が引用すると、樹形図には同じ部分木が' +
        '何度も繰り返して描かれ、行数が爆発的に増えます。\n\n解析結果の「請求項の表」と「図」では、各請求項を一度ずつ、' +
        'その引用とともに確認できます.',
    },
  };
  // The line-by-line tree, as the window's ツール > 行ごとの読みの樹形図
  // shows it: a range it cannot read ends in the error box.
  before(async () => { await setExactTree(true); });
  after(async () => { await setExactTree(false); });
  for (const [name, { text, shown }] of Object.entries(cases)) {
    test(`shows ${name}'s message and leaves the input as it was`, async () => {
      const { message } = toolOn(text, '--reading', 'exact');
      assert.ok(message.length > 0);
      await paste(sharedText('kDriveUnitClaims'));
      await page.click('#Button');
      await paste(text);
      await page.click('#Button');
      assert.equal(await errorShown(), shown(message));
      assert.deepEqual(await treeShown(), []);
      assert.equal(await claimsShown(), asBoxShowsIt(text));
      // The page stays usable.
      await paste(sharedText('kDriveUnitClaims'));
      await page.click('#Button');
      assert.deepEqual(await treeShown(), rowsOf(sharedText('kDriveUnitTree')));
    });
  }
});

// A paste over the input limit is refused, as the window refuses it, before
// the core reads it; the last run's findings and table do not stay as if
// they were this text's.
test('a paste over the input limit is refused and leaves no earlier findings', async () => {
  await runChecked(sharedText('kDriveUnitClaims'));
  assert.ok(await page.$$eval('#ClaimsTable tbody tr', (rows) => rows.length) > 0);
  // 8 MiB and one byte: three bytes a character in UTF-8.
  await page.$eval('#Memo1', (box, count) => { box.value = 'あ'.repeat(count); }, 2_796_203);
  await page.click('#Button');
  assert.equal(await errorShown(), '入力が大きすぎます：8,388,609 バイトあります（上限 8,388,608 バイト）。' +
    '請求の範囲だけを貼り付けてください.');
  assert.deepEqual(await treeShown(), []);
  assert.equal(await page.$$eval('#ClaimsTable tbody tr', (rows) => rows.length), 0);
  assert.equal(await page.$eval('#Counts', (p) => p.textContent), '');
  await closeErrorBox();
});

// 130,000 claims: more rows than a call may take arguments. The table, the
// findings and the full tree (its first rows) are all this text's, none of
// the one before.
test('130,000 claims fill the table and the full tree, and nothing of the text before stays', async () => {
  await runChecked(sharedText('kDriveUnitClaims'));
  const checked = await page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
  await page.$eval('#Memo1', (box, count) => {
    const lines = [];
    for (let k = 1; k <= count; ++k) lines.push(`【請求項${k}】Ａ。`);
    box.value = lines.join('\n');
  }, 130_000);
  await page.click('#Button');
  await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before, { timeout: 120_000 }, checked);
  assert.equal(await page.$eval('#ErrorBox', (box) => box.open), false);
  assert.equal(await page.$eval('#ClaimsTable tbody', (body) => body.rows.length), 130_000);
  assert.equal(await page.$eval('#ClaimsTable tbody tr:last-child td', (cell) => cell.textContent), '130000');
  assert.equal(await page.$eval('#Findings tbody', (body) => body.rows.length), 0);
  const fullTree = await page.$eval('#FullTree', (box) => box.textContent);
  assert.ok(fullTree.startsWith('1\n2\n3\n'), fullTree.slice(0, 40));
  await page.$eval('#Memo1', (box) => { box.value = ''; });
});

// Claims in English, Chinese and Korean: the tree is the full reading's, as
// the tool draws it, and the page says which language it read.
test('claims in other languages are drawn and checked as the tool does', async () => {
  const texts = {
    英語: '1. A pump.\n2. The pump of claim 1.\n3. The pump of claim 1 or 2.\n4. The pump of any one of claims 1 to 3.\n',
    中国語: '1. 一种泵。\n2. 根据权利要求1所述的泵。\n3. 根据权利要求1或2所述的泵。\n',
    韓国語: '【청구항 1】\n펌프.\n【청구항 2】\n제1항에 있어서, 펌프.\n',
  };
  for (const [language, text] of Object.entries(texts)) {
    await runChecked(text);
    assert.deepEqual(await treeShown(), rowsOf(toolOn(text).tree), language);
    assert.match(await page.$eval('#TreeNotice', (p) => p.textContent), new RegExp(`${language}の請求項`));
    assert.match(await page.$eval('#Counts', (p) => p.textContent), new RegExp(`言語 ${language}`));
  }
  await paste('');
});

// The analysis pages follow every run, with what the core's formats write:
// the same the tool writes with --format tsv and --reading full.
// A claims file opened: text in any of the tool's encodings, Word, filing
// HTML and publication XML are read as the tool reads them and run; what
// cannot be read is refused in the core's words.
describe('a file opened', () => {
  const text = readFileSync(join(root, 'tests/cli/data/four_claims.txt'), 'utf8');
  // The browser reads a file when the page asks for its bytes: each is kept
  // until the end, in a folder of its own.
  const folder = mkdtempSync(join(tmpdir(), 'zelkit-open-'));
  after(() => rmSync(folder, { recursive: true, force: true }));
  let opened = 0;
  const open = async (name, bytes) => {
    const file = join(folder, String(++opened), name);
    mkdirSync(dirname(file));
    writeFileSync(file, bytes);
    await closeErrorBox();
    await paste('');
    const input = await page.$('#OpenFileInput');
    await input.uploadFile(file);
  };
  const shiftJis = spawnSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], { input: Buffer.from(text, 'utf8') }).stdout;
  const encodings = {
    'UTF-8': Buffer.from(text, 'utf8'),
    'UTF-16 with its mark': Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]),
    'Shift_JIS': shiftJis,
  };
  for (const [name, bytes] of Object.entries(encodings)) {
    test(`in ${name} is read and run`, async () => {
      await open('claims.txt', bytes);
      await page.waitForFunction((expected) => document.querySelector('#Memo1').value === expected, {},
        asBoxShowsIt(text));
      await page.waitForFunction(() => document.querySelector('#Memo3').dataset.rows);
      assert.deepEqual(await treeShown(), rowsOf(toolOn(text).tree));
    });
  }
  // Word, filing HTML (Shift_JIS, as its meta tag says) and publication XML
  // are read by the core, as the tool reads them: the same tree and the
  // same table as the tool's for the same file.
  const documents = join(root, 'tests/core/documents/data');
  for (const name of ['four_claims.docx', 'four_claims.html', 'four_claims_jpo.xml', 'four_claims_st36.xml']) {
    test(`${name} is read as the tool reads it and run`, async () => {
      const toolOnFile = (...options) => spawnSync(tool, [...options, join(documents, name)]).stdout;
      const checked = await page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
      await open(name, readFileSync(join(documents, name)));
      await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before, {}, checked);
      assert.equal(await page.$eval('#ErrorBox', (box) => box.open), false);
      assert.deepEqual(await treeShown(), rowsOf(toolOnFile('--crlf')));
      // The tool's columns; the page's last is each claim's worst finding.
      assert.deepEqual(await page.$$eval('#ClaimsTable tr', (rows) =>
        rows.map((row) => [...row.cells].slice(0, -1).map((cell) => cell.textContent).join('\t'))),
                       rowsOf(toolOnFile('--format', 'tsv')));
    });
  }

  // What the core refuses, it refuses in its own words, the tool's message
  // for a file of the same name; the claims box stays as it was.
  test('that cannot be read says so in the core\'s words', async () => {
    const withFullStop = (message) => (message.at(-1) > '.' ? `${message}.` : message);
    const toolMessage = (name, bytes) => {
      const file = join(folder, String(++opened), name);
      mkdirSync(dirname(file));
      writeFileSync(file, bytes);
      const run = spawnSync(tool, [name], { cwd: dirname(file) });
      assert.equal(run.status, 2);  // the tool's status for a file it cannot read
      return withFullStop(run.stderr.toString('utf8').replace(/^zelkit-tree: [^:]*: |\n$/g, ''));
    };
    const truncated = readFileSync(join(documents, 'four_claims.docx')).subarray(0, 3000);
    // Shift_JIS HTML with a byte that begins no character, a lead byte before
    // one that cannot follow it, and a character cut short at the end: the
    // browser's decoder finds the same place as the tool's.
    const html = readFileSync(join(documents, 'four_claims.html'));
    const japanese = html.findIndex((byte) => byte >= 0x80);
    const inserted = (bytes) => Buffer.concat([html.subarray(0, japanese), Buffer.from(bytes), html.subarray(japanese)]);
    for (const [name, bytes] of [['claims.docx', truncated], ['claims.xml', Buffer.from('<claims><claim>')],
                                 ['claims.html', inserted([0xfd])], ['claims.htm', inserted([0x81, 0x20])],
                                 ['filing.html', Buffer.concat([html, Buffer.from([0x82])])]]) {
      const expected = toolMessage(name, bytes);
      assert.match(expected, new RegExp(`「${name.replace('.', '\\.')}」`));
      await open(name, bytes);
      assert.equal(await errorShown(), expected);
      assert.equal(await claimsShown(), '');
    }
    await open('claims.txt', Buffer.from([0x80, 0xa0, 0xfd]));
    assert.match(await errorShown(), /^「claims\.txt」は UTF-8 としても Shift_JIS（CP932）としても読めない/);
    assert.equal(await claimsShown(), '');
  });
});

describe('the analysis pages', () => {
  const fixture = '【請求項１】Ａ。【請求項２】請求項１に記載のＡ。【請求項３】請求項１又は２に記載のＡ。' +
    '【請求項４】請求項１～３のいずれかに記載のＡ。';
  const toolWith = (...options) =>
    spawnSync(tool, options, { input: Buffer.from(fixture, 'utf8') }).stdout.toString('utf8');

  test('show the findings, the table and the full tree of a small fixture', async () => {
    const checked = await page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
    await paste(fixture);
    await page.click('#Button');
    await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before, {}, checked);

    await page.click('#ChecksTab');
    const findings = await page.$$eval('#Findings tbody tr', (rows) =>
      rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
    assert.ok(findings.some(([, claim, , code]) => claim === '4' && code === 'multi-multi'), JSON.stringify(findings));
    assert.match(await page.$eval('#Counts', (p) => p.textContent), /マルチマルチクレーム 1/);

    await page.click('#TableTab');
    // The tool's columns, then each claim's worst finding.
    const table = await page.$$eval('#ClaimsTable tr', (rows) =>
      rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
    assert.deepEqual(table.map((cells) => cells.slice(0, -1).join('\t')), rowsOf(toolWith('--format', 'tsv')));
    // One line for all four: claim-line errors, the first in each claim's text.
    assert.deepEqual(table.map((cells) => cells.at(-1)),
                     ['最も重い指摘', '', 'エラー claim-line', 'エラー claim-line', 'エラー claim-line']);

    await page.click('#FullTreeTab');
    assert.deepEqual(rowsOf(await page.$eval('#FullTree', (pre) => pre.textContent)),
                     rowsOf(toolWith('--reading', 'full')));

    await openPicture();
    const nodes = await page.$$eval('#Picture svg g.node title', (titles) => titles.map((t) => t.textContent));
    for (const node of ['c0', 'c1', 'c2', 'c3']) assert.ok(nodes.includes(node), JSON.stringify(nodes));
    await page.click('#TreeTab');
  });
});

// Past the picture's limit the page lays nothing out and says why, in the
// words the tool refuses --format svg with.
test('the picture of 401 claims is refused as the tool refuses it', async () => {
  let claims = '';
  for (let n = 1; n <= 401; ++n) claims += `【請求項${n}】Ａ。\n`;
  const svg = spawnSync(tool, ['--format', 'svg'], { input: Buffer.from(claims, 'utf8') });
  assert.equal(svg.status, 1);
  const checked = await page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
  await paste(claims);
  await page.click('#Button');
  await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before, {}, checked);
  assert.equal(await page.$eval('#Picture', (picture) => picture.textContent),
               svg.stderr.toString('utf8').replace(/^zelkit-tree: standard input: |\n$/g, ''));
});

// The page words a report as the tool and the window do (whose test holds it
// to the tool likewise): the counts lines, the severity names and the
// table's cells, for the claims of the tool's --check example.
test('the counts, severity names and table are worded as the tool words them', async () => {
  const claims = readFileSync(join(root, 'tests/cli/data/multi_multi.txt'), 'utf8');
  const toolLines = (...options) => rowsOf(spawnSync(tool, options, { input: Buffer.from(claims, 'utf8') }).stdout);
  const check = toolLines('--check');
  const checked = await page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
  await paste(claims);
  await page.click('#Button');
  await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before, {}, checked);

  // The verdict, the findings, then two lines of counts, the multi-multi
  // claims, and the language and office's two lines, which the page shows
  // with the counts.
  assert.equal(await page.$eval('#Verdict', (p) => p.textContent), check[0].replace(/^standard input: /, ''));
  const findingLines = check.filter((line) => /^standard input:(?:請求項\d+:)? \w+: /.test(line));
  const rest = check.slice(1 + findingLines.length).map((line) => line.replace(/^standard input: /, ''));
  assert.deepEqual((await page.$eval('#Counts', (p) => p.textContent)).split('\n'),
                   [...rest.slice(0, 2), ...rest.slice(4)]);
  assert.equal(rest.length, 6);
  assert.deepEqual((await page.$eval('#MultiMultiList', (p) => p.textContent)).split('\n'), rest.slice(2, 4));

  // The tool writes the stable codes in text order; both screens the names,
  // errors first.
  const names = { error: 'エラー', warning: '警告', note: '注記' };
  const order = Object.keys(names);
  const severities = findingLines.map((line) => line.match(/^standard input:(?:請求項\d+:)? (\w+): /)[1])
    .map((code, i) => [order.indexOf(code), i, names[code]])
    .sort((a, b) => a[0] - b[0] || a[1] - b[1])
    .map(([, , name]) => name);
  assert.deepEqual(await page.$$eval('#Findings tbody tr', (rows) => rows.map((row) => row.cells[0].textContent)),
                   severities);

  const table = await page.$$eval('#ClaimsTable tr', (rows) =>
    rows.map((row) => [...row.cells].slice(0, -1).map((cell) => cell.textContent).join('\t')));
  assert.deepEqual(table, toolLines('--format', 'tsv'));
});

// Every citation form of the table the tool is held to: the tree shown and
// the sentence under it, with no error box.
test('the tree shown is the right one and the line under it says why', async () => {
  const cases = JSON.parse(readFileSync(join(root, 'tests/cli/data/shown_trees.json'), 'utf8'));
  for (const c of cases) {
    await closeErrorBox();
    const checked = await page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
    await paste(c.text);
    await page.click('#Button');
    await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before, {}, checked);
    assert.equal(await page.$('#ErrorBox[open]'), null, c.name);
    assert.deepEqual(await treeShown(), rowsOf(c.tree), c.name);
    // The sentence, then the verdict, as the window's line says them.
    const verdict = await page.$eval('#Verdict', (p) => p.textContent);
    assert.ok(verdict.startsWith('拒絶の理由'), verdict);
    assert.equal(await page.$eval('#TreeNotice', (p) => p.textContent), [c.notice, verdict].filter((part) => part).join('\n'), c.name);
  }
});

// The answer stands first on the checks tab; the filing date chooses the
// rules, checks the text again at once, and is kept for the next visit.
test('the verdict comes first and the filing date chooses the rules, kept across visits', async () => {
  const claims = readFileSync(join(root, 'tests/cli/data/multi_multi.txt'), 'utf8');
  const firstLine = (...options) =>
    rowsOf(spawnSync(tool, ['--check', ...options], { input: Buffer.from(claims, 'utf8') }).stdout)[0]
      .replace(/^standard input: /, '');
  await runChecked(claims);
  await page.click('#ChecksTab');
  const verdict = () => page.$eval('#Verdict', (p) => p.textContent);
  assert.equal(await verdict(), firstLine());
  assert.ok(await page.$eval('#ChecksPage', (section) =>
    section.firstElementChild.id === 'Verdict'));
  const severities = await page.$$eval('#Findings tbody tr', (rows) => rows.map((row) => row.cells[0].textContent));
  assert.equal(severities[0], 'エラー');

  const { filingDateName, filingDateHint } = await pageTexts();
  assert.equal(await page.$eval('#FiledLabel', (label) => label.textContent.trim()), filingDateName);
  assert.equal(await page.$eval('#FiledLabel', (label) => label.title), filingDateHint);
  const checked = await page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
  await page.$eval('#Filed', (input) => {
    input.value = '2021-03-01';
    input.dispatchEvent(new Event('change'));
  });
  await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before, {}, checked);
  assert.equal(await verdict(), firstLine('--filed', '2021-03-01'));
  assert.match(await verdict(), /第５号は適用されません/);
  assert.equal(await page.evaluate(() => localStorage.getItem('zelkit.filed')), '2021-03-01');

  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.equal(await page.$eval('#Filed', (input) => input.value), '2021-03-01');
  await runChecked(claims);
  assert.equal(await verdict(), firstLine('--filed', '2021-03-01'));
  // Cleared: today's rules again, and at the next visit too.
  await page.$eval('#Filed', (input) => {
    input.value = '';
    input.dispatchEvent(new Event('change'));
  });
  await page.waitForFunction((expected) => document.getElementById('Verdict').textContent === expected, {},
                             firstLine());
  assert.equal(await page.evaluate(() => localStorage.getItem('zelkit.filed')), '');
  await page.click('#TreeTab');
});

// A tree that drops a citation is no error, but the page shows the full
// reading's tree, says so under it in the core's words, and marks the
// findings' tab; the line-by-line tree, asked for, says where it differs; a
// clean run clears both.
test('a tree that differs from the full reading is said under it and marks the checks', async () => {
  const dropped = readFileSync(join(root, 'docs/dropped_citation.txt'), 'utf8');
  await runChecked(dropped);
  assert.deepEqual(await treeShown(), rowsOf(toolOn(dropped).tree));
  const verdict = () => page.$eval('#Verdict', (p) => p.textContent);
  assert.equal(await page.$eval('#TreeNotice', (p) => p.textContent), `${toolOn(dropped).message}\n${await verdict()}`);
  assert.match(toolOn(dropped).message, /「請求項１、２、３又は４」/);
  assert.ok(await page.$eval('#ChecksTab', (tab) => tab.classList.contains('attention')));

  await setExactTree(true);
  await runChecked(dropped);
  assert.deepEqual(await treeShown(), rowsOf(toolOn(dropped, '--reading', 'exact').tree));
  assert.equal(await page.$eval('#TreeNotice', (p) => p.textContent),
               'この樹形図は全文の読みと 1 か所で異なります：最初は請求項５の「請求項１、２、３又は４」。' +
               `解析結果のチェックを見てください。\n${await verdict()}`);
  await setExactTree(false);

  await runChecked(sharedText('kDriveUnitClaims'));
  assert.equal(await page.$eval('#TreeNotice', (p) => p.textContent), await verdict());
  assert.ok(!(await page.$eval('#ChecksTab', (tab) => tab.classList.contains('attention'))));
});

// Choosing a finding or a claim selects its text in the claims box, as long
// as the box holds the text the checks were made of.
describe('choosing', () => {
  // 80 claims, one a line; 80 is a multi-multi claim, its citation far down.
  const claims = claimsText(80, (k) => (k === 79 ? '請求項１又は２に記載の' : k === 80 ? '請求項７８又は７９に記載の' : '請求項１に記載の'));
  const selected = () => page.$eval('#Memo1', (box) => box.value.slice(box.selectionStart, box.selectionEnd));

  test('a finding selects its phrase and scrolls it into view; not in a changed text', async () => {
    await runChecked(claims);
    await page.click('#ChecksTab');
    await page.$eval('#Memo1', (box) => box.setSelectionRange(0, 0));
    const multiMulti = await page.$$eval('#Findings tbody tr', (rows) => rows.findIndex((row) => row.cells[3].textContent === 'multi-multi'));
    assert.ok(multiMulti >= 0);
    await page.click(`#Findings tbody tr:nth-child(${multiMulti + 1})`);
    assert.equal(await selected(), '請求項７８又は７９');
    const inView = await page.$eval('#Memo1', (box) => {
      const top = (box.value.slice(0, box.selectionStart).split('\n').length - 1) * parseFloat(getComputedStyle(box).lineHeight);
      return box.scrollTop > 0 && top >= box.scrollTop && top < box.scrollTop + box.clientHeight;
    });
    assert.ok(inView, 'the phrase is not scrolled into view');
    assert.equal(await page.$eval('#FindingNotice', (p) => p.textContent), '');

    await page.$eval('#Memo1', (box) => {
      box.value = `Ａ${box.value}`;
      box.setSelectionRange(0, 0);
    });
    await page.click(`#Findings tbody tr:nth-child(${multiMulti + 1})`);
    assert.equal(await selected(), '');
    assert.equal(await page.$eval('#FindingNotice', (p) => p.textContent), (await pageTexts()).findingOfEarlierText);
    await page.click('#TreeTab');
  });

  // Numbers sort as numbers: as text, 9 would come before 12.
  test('a header sorts the claims table, a row selects its claim', async () => {
    await runChecked(claimsText(12, () => '請求項１に記載の'));
    await page.click('#TableTab');
    const firstColumn = () => page.$$eval('#ClaimsTable tbody tr', (rows) => rows.map((row) => row.cells[0].textContent));
    const header = '#ClaimsTable th:nth-child(1)';
    assert.deepEqual(await firstColumn(), ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12']);
    await page.click(header);
    assert.deepEqual(await firstColumn(), ['12', '11', '10', '9', '8', '7', '6', '5', '4', '3', '2', '1']);
    assert.equal(await page.$eval(header, (th) => th.getAttribute('aria-sort')), 'descending');
    await page.click('#ClaimsTable tbody tr:nth-child(10)');
    assert.equal(await selected(), '【請求項3】請求項１に記載のＡ。');
    await page.click(header);
    assert.deepEqual((await firstColumn()).slice(0, 3), ['1', '2', '3']);
    await page.click('#TreeTab');
  });
});

// The picture is laid out in a worker: the page answers while it is, and a
// newer run ends it.
describe('the picture', () => {
  // How soon the findings follow the tree, and how late a timer then fires,
  // are figures of bench/web/page_picture_time.mjs, not limits here.
  test('of dense claims follows the findings, which come at once; a newer run ends it', async () => {
    const { pictureBeingLaidOut } = await pageTexts();
    await closeErrorBox();
    await paste(denseClaimsPastTheTree());
    const shown = await page.evaluate(() => new Promise((done) => {
      const root = document.documentElement;
      const before = root.dataset.checked;
      document.getElementById('Button').click();  // the tree: too large, an error
      new MutationObserver((_, observer) => {
        if (root.dataset.checked === before) return;
        observer.disconnect();
        // The page's thread is free while the picture is laid out: a timer fires.
        setTimeout(() => done({
          picture: document.getElementById('Picture').textContent,
          findings: document.querySelectorAll('#Findings tbody tr').length,
        }), 0);
      }).observe(root, { attributes: true });
    }));
    assert.equal(shown.picture, pictureBeingLaidOut);
    assert.ok(shown.findings > 0);

    const fixture = claimsText(3, (k) => `請求項${k - 1}に記載の`);
    await runChecked(fixture);
    await openPicture();
    const nodes = await page.$$eval('#Picture svg g.node title', (titles) => titles.map((title) => title.textContent));
    assert.ok(nodes.includes('c2') && !nodes.includes('c3'), JSON.stringify(nodes));
    await page.click('#TreeTab');

    // Thirty such claims are over the picture's limit: the core says why at
    // once, and nothing is laid out.
    await runChecked(denseClaims(30));
    assert.match(await page.$eval('#Picture', (pane) => pane.textContent), /4,495/);
    assert.equal(await page.$('#Picture svg'), null);
  });

  // As the window's: a click on a node selects its claim's text.
  test('a click on a claim selects its text', async () => {
    const pictured = await page.evaluate(() => Number(document.documentElement.dataset.pictured ?? 0));
    await runChecked(claimsText(3, (k) => `請求項${k - 1}に記載の`));
    await page.waitForFunction((before) => Number(document.documentElement.dataset.pictured) > before, {}, pictured);
    await openPicture();
    const node = await page.evaluateHandle(() => [...document.querySelectorAll('#Picture svg g.node')]
      .find((group) => group.querySelector('title').textContent === 'c1'));
    const box = await node.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await page.$eval('#Memo1', (memo) => memo.value.slice(memo.selectionStart, memo.selectionEnd)),
                 '【請求項2】請求項1に記載のＡ。');
    await page.click('#TreeTab');
  });

  // 150 claims in the pre-2022 style, layers of three each citing the whole
  // layer above (請求項ｂ～ｄのいずれか一項): a picture that comes in many
  // batches, here while another page is shown. Once the pane is opened it
  // holds every claim and arrow of the saved SVG, in its order, and its last
  // claim answers a click.
  test('of 150 claims comes whole into its pane, in order, and its last claim answers a click', async () => {
    const claims = claimsText(150, (k) => (k <= 4 ? '請求項１に記載の'
      : `請求項${fullwidth(k - 3 - ((k - 2) % 3))}～${fullwidth(k - 1 - ((k - 2) % 3))}のいずれか一項に記載の`));
    const pictured = await page.evaluate(() => Number(document.documentElement.dataset.pictured ?? 0));
    await runChecked(claims);
    await page.waitForFunction((before) => Number(document.documentElement.dataset.pictured) > before, { timeout: 10_000 }, pictured);
    await openPicture();
    const svg = (await saved('#SavePicture', 'claims.svg')).toString('utf8');
    const titles = (selector) => page.$$eval(selector, (elements) => elements.map((title) => title.textContent));
    const savedTitles = await page.evaluate((text) => [...new DOMParser().parseFromString(text, 'image/svg+xml')
      .querySelectorAll('g.node > title, g.edge > title, g.cluster > title')].map((title) => title.textContent), svg);
    assert.ok(savedTitles.includes('c149') && savedTitles.length > 400, savedTitles.length);
    assert.deepEqual(await titles('#Picture svg g.node > title, #Picture svg g.edge > title, #Picture svg g.cluster > title'),
                     savedTitles);
    const node = await page.evaluateHandle(() => [...document.querySelectorAll('#Picture svg g.node')]
      .find((group) => group.querySelector('title').textContent === 'c149'));
    for (let times = 0; times < 8; ++times) await page.click('#ZoomIn');
    await node.evaluate((group) => group.scrollIntoView({ block: 'center', inline: 'center' }));
    const box = await node.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await page.$eval('#Memo1', (memo) => memo.value.slice(memo.selectionStart, memo.selectionEnd)),
                 claims.split('\n')[149]);
    await page.click('#TreeTab');
  });

  // 25 claims in a chain: a picture taller than the pane.
  test('fits the pane, zooms, pans and is saved as SVG and as PNG', async () => {
    const pictured = await page.evaluate(() => Number(document.documentElement.dataset.pictured ?? 0));
    await runChecked(claimsText(25, (k) => `請求項${k - 1}に記載の`));
    await page.waitForFunction((before) => Number(document.documentElement.dataset.pictured) > before, {}, pictured);
    await page.click('#PictureTab');
    // Fitted once the pane is shown.
    await page.waitForFunction(() => document.querySelector('#Picture svg').height.baseVal.value <=
                               document.getElementById('Picture').clientHeight);
    const size = () => page.$eval('#Picture', (pane) => {
      const svg = pane.querySelector('svg');
      return { width: svg.width.baseVal.value, height: svg.height.baseVal.value, own: svg.viewBox.baseVal.height,
               paneHeight: pane.clientHeight, top: pane.scrollTop };
    });
    const fitted = await size();
    assert.ok(fitted.height <= fitted.paneHeight && fitted.height < fitted.own, JSON.stringify(fitted));

    await page.click('#ZoomIn');
    assert.ok(Math.abs((await size()).height - fitted.height * 1.25) < 0.5);
    const box = await (await page.$('#Picture')).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.down('Control');
    await page.mouse.wheel({ deltaY: -100 });
    await page.keyboard.up('Control');
    await page.waitForFunction((height) => document.querySelector('#Picture svg').height.baseVal.value > height,
                               {}, fitted.height * 1.25 + 1);
    const zoomed = await size();
    assert.ok(Math.abs(zoomed.height - fitted.height * 1.25 * 1.25) < 0.5);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2 - 30, { steps: 3 });
    await page.mouse.up();
    assert.ok(Math.abs((await size()).top - (zoomed.top + 30)) <= 1, JSON.stringify([zoomed, await size()]));
    await page.click('#ZoomFit');
    assert.equal((await size()).height, fitted.height);

    const svg = (await saved('#SavePicture', 'claims.svg')).toString('utf8');
    assert.ok(svg.includes('<svg') && svg.includes('<title>c24</title>'), svg.slice(0, 200));
    const png = await saved('#SavePicturePng', 'claims.png');
    assert.deepEqual([...png.subarray(1, 4)], [...Buffer.from('PNG')]);
    const own = await page.$eval('#Picture svg', (element) => [element.viewBox.baseVal.width, element.viewBox.baseVal.height]);
    // Twice the picture's own size: its points in CSS pixels, doubled.
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], own.map((pt) => Math.round(pt * 4 / 3 * 2)));
    await page.click('#TreeTab');
  });
});

// While the checks run: the busy sign and the core's words in place of the
// counts; gone when they are shown.
test('the checks are shown busy while they run', async () => {
  const { checksUnderWay } = await pageTexts();
  await closeErrorBox();
  await paste(sharedText('kDriveUnitClaims'));
  const during = await page.evaluate(() => {
    document.getElementById('Button').click();
    return { busy: document.documentElement.hasAttribute('data-busy'),
             counts: document.getElementById('Counts').textContent };
  });
  assert.deepEqual(during, { busy: true, counts: checksUnderWay });
  await page.waitForFunction(() => !document.documentElement.hasAttribute('data-busy'));
  assert.notEqual(await page.$eval('#Counts', (p) => p.textContent), checksUnderWay);
});

// A spreadsheet on Japanese Windows reads UTF-8 only after a byte order mark.
test('CSV and TSV are saved with a byte order mark', async () => {
  const claims = readFileSync(join(root, 'tests/cli/data/multi_multi.txt'), 'utf8');
  await runChecked(claims);
  const mark = Buffer.from([0xef, 0xbb, 0xbf]);
  const tsv = spawnSync(tool, ['--format', 'tsv'], { input: Buffer.from(claims, 'utf8') }).stdout;
  for (const [button, fileName, tab] of [['#SaveTable', 'claims_table.tsv', '#TableTab'],
                                         ['#SaveTableCsv', 'claims_table.csv', '#TableTab'],
                                         ['#SaveFindingsCsv', 'findings.csv', '#ChecksTab']]) {
    await page.click(tab);
    const bytes = await saved(button, fileName);
    assert.deepEqual(bytes.subarray(0, 3), mark, fileName);
    if (fileName.endsWith('.tsv')) assert.deepEqual(bytes.subarray(3), tsv);
  }
  await page.click('#TreeTab');
});

// 補正の比較: the claims before an amendment in their own box, those after it
// in the main box; the table and the saved comparison are the tool's
// (--compare), the changed text is marked with elements, never markup of the
// claims, and a finding selects its phrase in the main box.
test('補正の比較 compares the claims before an amendment with the main box\'s, as the tool does', async () => {
  const before = readFileSync(join(root, 'tests/cli/data/amendment_before.txt'), 'utf8');
  const after = readFileSync(join(root, 'tests/cli/data/amendment_after.txt'), 'utf8').replace('トルク', '<img src=x>トルク');
  const beforeFile = join(scratch, 'amendment_before.txt');
  writeFileSync(beforeFile, before);
  // Asked first: a save empties the folder the file is in.
  const [toolTable, toolText] = ['tsv', 'tree'].map((format) =>
    spawnSync(tool, ['--compare', beforeFile, '-', '--format', format], { input: Buffer.from(after, 'utf8') }).stdout.toString('utf8'));
  await paste(after);
  await page.click('#CompareTab');
  await page.$eval('#BeforeText', (box, text) => { box.value = text; }, before);
  const compared = await page.evaluate(() => Number(document.documentElement.dataset.compared ?? 0));
  await page.click('#Compare');
  await page.waitForFunction((n) => Number(document.documentElement.dataset.compared ?? 0) > n, {}, compared);

  const cells = await page.$$eval('#ComparisonTable tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent).join('\t')));
  assert.equal(`${cells.join('\n')}\n`, toolTable);
  // The first changed claim's text: its deletions and insertions as elements.
  assert.equal(await page.$eval('#ChangedText', (box) => box.querySelector('img')), null);
  assert.deepEqual(await page.$$eval('#ChangedText del, #ChangedText ins', (marks) => marks.map((mark) => `${mark.localName}:${mark.textContent}`)),
                   ['del:る', 'ins:、前記減速機は遊星歯車機構である、']);
  await page.click('#ComparisonTable tbody tr:nth-child(4)');
  assert.ok((await page.$eval('#ChangedText', (box) => box.textContent)).includes('<img src=x>トルク'));

  const stale = await page.$$eval('#ComparisonFindings tbody tr', (rows) => rows.findIndex((row) => row.cells[3].textContent === 'stale-citation'));
  assert.ok(stale >= 0);
  await page.click(`#ComparisonFindings tbody tr:nth-child(${stale + 1})`);
  assert.equal(await page.$eval('#ComparisonNotice', (p) => p.textContent), '');
  assert.equal(await page.$eval('#Memo1', (box) => box.value.slice(box.selectionStart, box.selectionEnd)), '請求項３');

  assert.equal((await saved('#SaveComparison', 'amendment_comparison.txt')).toString('utf8'), toolText);
  await page.click('#TreeTab');
});

// 印刷 prints the core's report (the tool's --format html, byte for byte) from
// a frame of its own; the browser's print dialog is stubbed in that frame.
test('印刷 puts the core\'s report in its frame and prints it', async () => {
  await page.evaluateOnNewDocument(() => {
    if (window === window.top) return;
    window.print = () => {
      window.top.document.documentElement.dataset.printed = document.querySelector('h1')?.textContent ?? '';
    };
  });
  const claims = readFileSync(join(root, 'tests/cli/data/multi_multi.txt'), 'utf8');
  await runChecked(claims);
  await page.click('#ChecksTab');
  await page.click('#PrintReport');
  await page.waitForSelector('html[data-printed]');
  const report = spawnSync(tool, ['--format', 'html'], { input: Buffer.from(claims, 'utf8') }).stdout.toString();
  assert.equal(await page.$eval('#PrintFrame', (frame) => frame.srcdoc), report);
  const heading = report.match(/<h1>(.*)<\/h1>/)[1];
  assert.equal(await page.$eval('html', (html) => html.dataset.printed), heading);
  assert.equal(await page.$eval('#PrintFrame', (frame) => frame.contentDocument.querySelectorAll('#findings-table tbody tr').length),
               (report.match(/<tr><td>(エラー|警告|注記)<\/td>/g) ?? []).length);
  await page.click('#TreeTab');
});

// The page's marks are drawn, or written in characters some installed font
// has: a glyph no font has shows as an empty box.
test('every mark the style writes has a glyph in an installed font', async () => {
  const marks = await page.evaluate(() => [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
    .map((rule) => rule.style?.content ?? '').filter((content) => content && content !== 'none'));
  const characters = new Set([...marks.join('')].filter((c) => c > '\x7f'));
  for (const c of characters) {
    const fonts = spawnSync('fc-list', [`:charset=${c.codePointAt(0).toString(16)}`, 'family']).stdout.toString();
    assert.ok(fonts.trim(), `no font has ${c}`);
  }
});

// Where the page's own WebAssembly cannot run, it says so in the core's words.
test('a page whose WebAssembly cannot be loaded says so in the core\'s words', async () => {
  const html = readFileSync(new URL(pageUrl), 'utf8')
    .replace(/(<script type="application\/octet-stream" id="ZelkitWasm">)[^<]*/, '$1AGFzbQ==');
  const broken = join(scratch, 'broken.html');
  writeFileSync(broken, html);
  const brokenPage = await browser.newPage();
  try {
    await brokenPage.goto(pathToFileURL(broken).href);
    await brokenPage.waitForSelector('#ErrorBox[open]');
    assert.match(await brokenPage.$eval('#ErrorMessage', (p) => p.textContent),
                 /^WebAssembly を読み込めませんでした（.+）。ブラウザーを新しい版にしてください。$/);
  } finally {
    await brokenPage.close();
  }
});

describe('offline', () => {
  // The picture's worker is made of the page's own text, as a blob, and the
  // PNG is drawn from the picture as a data: address.
  test('the page made no request but for itself', () => {
    assert.ok(requests.length > 0, 'the request watcher saw nothing');
    assert.deepEqual([...new Set(requests.filter((url) => !/^(blob:null\/|data:)/.test(url)))], [pageUrl]);
  });

  test('the page may not connect anywhere, even if its code tried', async () => {
    const outcome = await page.evaluate(() =>
      fetch('http://127.0.0.1:9/').then(() => 'sent', () => 'refused'));
    assert.equal(outcome, 'refused');
  });
});
