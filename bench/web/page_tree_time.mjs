// The page's tree time against the native tool's, on the same text, measured
// in turns in one run so that the ratio holds on a shared, noisy machine.
//
//   node bench/web/page_tree_time.mjs [ROWS] [ROUNDS]     # default 100000 rows, 10 rounds
//
// Native: `zelkit-tree --crlf FILE` as a whole command, from start to exit,
// output to /dev/null. Page: in zelkit.html in headless chromium, from the
// click on 実 行 to the next frame after the tree is in its box (the claims
// are already in theirs); the checks that follow are not counted. Needs the release and web builds (scripts/test).
import { spawnSync } from 'node:child_process';
import { mkdtempSync, openSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser, root } from '../../web/tests/browser.mjs';

const rows = process.argv[2] ?? '100000';
const rounds = Number(process.argv[3] ?? 10);
const html = resolve(root, process.env.ZELKIT_HTML ?? 'build/web/zelkit.html');
const tool = resolve(root, process.env.ZELKIT_TREE ?? 'build/release/cli/zelkit-tree');
const generator = resolve(root, 'build/release/bench/zelkit_claims_text');

const scratch = mkdtempSync(join(tmpdir(), 'zelkit-bench-'));
const claimsFile = join(scratch, 'claims.txt');
writeFileSync(claimsFile, spawnSync(generator, [rows], { maxBuffer: 2 ** 30 }).stdout);
const text = readFileSync(claimsFile, 'utf8');
const expected = spawnSync(tool, ['--crlf', claimsFile], { maxBuffer: 2 ** 30 }).stdout.toString('utf8');

function nativeMs() {
  const devNull = openSync('/dev/null', 'w');
  const start = process.hrtime.bigint();
  const run = spawnSync(tool, ['--crlf', claimsFile], { stdio: ['ignore', devNull, 'inherit'] });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (run.status !== 0) throw new Error(`${tool} ended with ${run.status}`);
  return ms;
}

const browser = await launchBrowser();
const page = await browser.newPage();
await page.goto(pathToFileURL(html).href);
await page.waitForSelector('html[data-ready="true"]');
await page.$eval('#Memo1', (box, claims) => { box.value = claims; }, text);

// The checks that follow each run are waited for, outside the time, so that
// they do not run beside the next turn of the tool.
const checksDone = () => page.evaluate(() => Number(document.documentElement.dataset.checked ?? 0));
const pageMs = async () => {
  const checked = await checksDone();
  const ms = await treeMs();
  await page.waitForFunction((before) => Number(document.documentElement.dataset.checked) > before,
                             { timeout: 0 }, checked);
  return ms;
};
const treeMs = () => page.evaluate(() => new Promise((done) => {
  // Asked for before the click, the frame's callback comes before the
  // page's own, which starts the checks only after the tree is shown.
  requestAnimationFrame(() => setTimeout(() => done(performance.now() - start)));
  const start = performance.now();
  document.getElementById('Button').click();
}));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const native = [];
const inPage = [];
nativeMs(); await pageMs();  // warm-up: file cache, the page's first run
for (let round = 0; round < rounds; ++round) {
  native.push(nativeMs());
  inPage.push(await pageMs());
}
const shownRows = await page.$eval('#Memo3', (box) => Number(box.dataset.rows));
await browser.close();
rmSync(scratch, { recursive: true, force: true });
const lines = expected.split('\r\n').length - 1;
if (shownRows !== lines) throw new Error(`the page shows ${shownRows} rows, the tool wrote ${lines}`);
console.log(`tree of ${lines} rows, ${rounds} rounds in turns (medians)`);
console.log(`zelkit-tree --crlf: ${median(native).toFixed(1)} ms`);
console.log(`page (click to tree shown): ${median(inPage).toFixed(1)} ms`);
console.log(`ratio page / native: ${(median(inPage) / median(native)).toFixed(2)}`);
console.log(`zelkit.html: ${statSync(html).size} bytes`);
