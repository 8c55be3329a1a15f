// How long showing the picture holds the page's thread: the longest task on
// it from the moment the checks are shown (the layout then runs in its
// worker) until two frames after the picture is in its pane, for the
// largest pictures the limits accept, and the 20,000-claim section, whose
// picture must be refused at once with the core's message.
//
//   node bench/web/page_picture_time.mjs [ROUNDS]   # default 5 rounds
//
// Each round runs each text twice: once with the 図 page open, so that the
// picture is drawn as it arrives, and once with the tree shown, after which
// the 図 page is opened and its first drawing counted. Tasks are the
// browser's own long tasks (PerformanceObserver 'longtask', every task of
// 50 ms or more); none means none of 50 ms.
//
// Then, for claims whose tree is past its limit and whose picture is the
// densest the page lays out: how long after the tree's error the findings
// are shown, and how late a timer set right then fires (the page's thread
// held meanwhile). Needs the release and web builds (scripts/build-web;
// build/release/bench/zelkit_claims_text).
import { spawnSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser, root } from '../../web/tests/browser.mjs';

const rounds = Number(process.argv[2] ?? 5);
const html = resolve(root, process.env.ZELKIT_HTML ?? 'build/web/zelkit.html');
const generator = resolve(root, 'build/release/bench/zelkit_claims_text');

const fullwidth = (n) => String(n).replace(/[0-9]/g, (d) => String.fromCharCode(0xff10 + Number(d)));

// 400 claims in the pre-2022 style, as many arrows as the limits allow: an
// independent claim heads each group, whose claims stand in layers of
// three, each citing the whole layer above it (請求項ｂ～ｋ−１のいずれか一項,
// three arrows of one level each); where a further layer would pass the
// limit on arrows or levels, a claim cites the one before it.
function preReformClaims(claims = 400, arrowLimit = 1000, width = 3) {
  let text = '';
  let arrows = 0;
  let layer = [];  // the numbers of the layer above the next claim
  let current = [];
  const add = (k, cites) => {
    text += `【請求項${fullwidth(k)}】${cites}Ａ。\n`;
  };
  for (let k = 1; k <= claims; ++k) {
    const left = claims - k;  // claims after this one, each needing an arrow at most
    if (k === 1 || (layer.length === 0 && current.length === 0)) {
      add(k, '');
      layer = [k];
      current = [];
    } else if (arrows + layer.length + left <= arrowLimit) {
      const first = layer[0];
      const last = layer.at(-1);
      add(k, first === last ? `請求項${fullwidth(first)}に記載の`
        : `請求項${fullwidth(first)}～${fullwidth(last)}のいずれか一項に記載の`);
      arrows += layer.length;
      current.push(k);
      if (current.length === width) {
        layer = current;
        current = [];
      }
    } else {
      add(k, `請求項${fullwidth(k - 1)}に記載の`);
      arrows += 1;
    }
  }
  return text;
}

// Every claim citing one of the eight before it (the tool's checks
// benchmark's section): far past every limit of the picture.
const twentyThousand = spawnSync(generator, ['claims', '20000'], { maxBuffer: 2 ** 30 }).stdout.toString('utf8');
if (!twentyThousand) throw new Error(`${generator} wrote nothing`);
// Claim k citing 請求項１～k−1のいずれか一項 up to 18, then five that each
// cite the two before them: a tree past its limit and a picture within its
// limits (984 levels crossed).
function denseClaimsPastTheTree() {
  let text = '【請求項１】Ａ。\n';
  for (let k = 2; k <= 18; ++k) text += `【請求項${fullwidth(k)}】請求項１～${fullwidth(k - 1)}のいずれか一項に記載のＡ。\n`;
  for (let k = 19; k <= 23; ++k) {
    text += `【請求項${fullwidth(k)}】請求項${fullwidth(k - 2)}又は${fullwidth(k - 1)}に記載のＡ。\n`;
  }
  return text;
}

const texts = {
  '400 claims, pre-2022 style': preReformClaims(),
  '20,000-claim section': twentyThousand,
};

const browser = await launchBrowser();
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 900 });
await page.goto(pathToFileURL(html).href);
await page.waitForSelector('html[data-ready="true"]');
await page.evaluate(() => {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.longTasks.push({ start: entry.startTime, ms: entry.duration });
  }).observe({ type: 'longtask' });
});

// One run of text: the longest task from the checks shown to two frames
// after the picture (or the note that refuses it) is wholly shown.
async function longestTask(text, pictureOpen) {
  await page.click(pictureOpen ? '#PictureTab' : '#TreeTab');
  // The tree of these claims is past its limit: its message is closed.
  await page.$eval('#ErrorBox', (box) => box.open && box.close());
  await page.$eval('#Memo1', (box, claims) => { box.value = claims; }, text);
  return page.evaluate((opened) => new Promise((done) => {
    const rootElement = document.documentElement;
    const checked = rootElement.dataset.checked;
    const pictured = rootElement.dataset.pictured;
    let from = 0;
    const twoFrames = () => new Promise((next) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(next))));
    const finish = async () => {
      if (!opened) document.getElementById('PictureTab').click();
      // The pane is aria-busy while the picture is put in.
      while (pane.getAttribute('aria-busy') === 'true') await twoFrames();
      await twoFrames();
      // The observer hears of a task once it has ended.
      await new Promise((next) => setTimeout(next, 100));
      const tasks = window.longTasks.filter((task) => task.start >= from);
      done({
        longest: Math.max(0, ...tasks.map((task) => task.ms)),
        svg: Boolean(pane.querySelector('svg')),
        arrows: pane.querySelectorAll('svg g.edge').length,
        note: pane.querySelector('svg') ? '' : pane.textContent,
      });
    };
    const pane = document.getElementById('Picture');
    const beingLaidOut = JSON.parse(document.getElementById('PageTexts').textContent).pictureBeingLaidOut;
    // The checks are shown with the picture's note: the core's refusal, or
    // the layout under way, after which the picture or its failure follows.
    const observer = new MutationObserver(() => {
      if (!from && rootElement.dataset.checked !== checked) from = performance.now();
      if (from && (rootElement.dataset.pictured !== pictured || pane.textContent !== beingLaidOut)) {
        observer.disconnect();
        finish();
      }
    });
    observer.observe(rootElement, { attributes: true, subtree: true, childList: true });
    document.getElementById('Button').click();
  }), pictureOpen);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const results = {};
for (const name of Object.keys(texts)) results[name] = { open: [], later: [] };
await longestTask(texts['400 claims, pre-2022 style'], true);  // warm-up: the worker made, Graphviz compiled
let shown = {};
for (let round = 0; round < rounds; ++round) {
  for (const [name, text] of Object.entries(texts)) {
    for (const [when, open] of [['open', true], ['later', false]]) {
      const outcome = await longestTask(text, open);
      results[name][when].push(outcome.longest);
      shown[name] = outcome;
    }
  }
}
// One run of the dense claims: the findings after the tree's error, and the
// timer after the findings; then the picture is waited for, so that the next
// run starts on an idle page.
async function findingsAfterTree(text) {
  await page.click('#TreeTab');
  await page.$eval('#ErrorBox', (box) => box.open && box.close());
  await page.$eval('#Memo1', (box, claims) => { box.value = claims; }, text);
  const pictured = await page.$eval('html', (element) => element.dataset.pictured);
  const shown = await page.evaluate(() => new Promise((done) => {
    const rootElement = document.documentElement;
    const before = rootElement.dataset.checked;
    document.getElementById('Button').click();
    const treeShown = performance.now();  // the tree's error, at once
    new MutationObserver((_, observer) => {
      if (rootElement.dataset.checked === before) return;
      observer.disconnect();
      const findingsShown = performance.now();
      setTimeout(() => done({ afterTree: findingsShown - treeShown, timerLate: performance.now() - findingsShown }), 0);
    }).observe(rootElement, { attributes: true });
  }));
  await page.waitForFunction((before) => document.documentElement.dataset.pictured !== before ||
    document.getElementById('Picture').textContent !==
      JSON.parse(document.getElementById('PageTexts').textContent).pictureBeingLaidOut,
  { timeout: 60_000 }, pictured);
  return shown;
}

const dense = { afterTree: [], timerLate: [] };
for (let round = 0; round < rounds; ++round) {
  const { afterTree, timerLate } = await findingsAfterTree(denseClaimsPastTheTree());
  dense.afterTree.push(afterTree);
  dense.timerLate.push(timerLate);
}
await browser.close();

console.log(`longest task on the page's thread while the picture is shown, ${rounds} rounds (median, max; 0: none of 50 ms)`);
for (const [name, { open, later }] of Object.entries(results)) {
  const what = shown[name].svg ? `${shown[name].arrows} arrows drawn` : `refused: ${shown[name].note.slice(0, 60)}…`;
  console.log(`${name} (${what})`);
  console.log(`  図 page open as it arrives: ${median(open).toFixed(0)} ms, max ${Math.max(...open).toFixed(0)} ms`);
  console.log(`  図 page opened after it:    ${median(later).toFixed(0)} ms, max ${Math.max(...later).toFixed(0)} ms`);
}
console.log(`dense claims past the tree, ${rounds} rounds (median, max)`);
for (const [label, values] of [['findings shown after the tree', dense.afterTree],
  ['a timer set then fires late by', dense.timerLate]]) {
  console.log(`  ${label}: ${median(values).toFixed(0)} ms, max ${Math.max(...values).toFixed(0)} ms`);
}
console.log(`zelkit.html: ${statSync(html).size} bytes`);
