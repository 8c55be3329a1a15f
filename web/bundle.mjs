// Writes the one self-contained zelkit.html: the page, its style, the core's
// WebAssembly (as base64) and its loader, the texts the page says of its own
// state, Graphviz for the picture's worker, and the front end, all inline, so
// the file can be copied anywhere and opened by double-click.
//
//   node web/bundle.mjs build/web/web/zelkit_web.js build/web/web/zelkit_page_texts.js \
//     build/web/zelkit.html
//
// The .wasm is read from beside the loader; zelkit_page_texts.js is run.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [loaderPath, textsPath, outputPath] = process.argv.slice(2);
if (!loaderPath || !textsPath || !outputPath) {
  console.error('usage: node bundle.mjs ZELKIT_WEB_JS ZELKIT_PAGE_TEXTS_JS OUTPUT_HTML');
  process.exit(2);
}

const read = (path) => readFileSync(path, 'utf8');
const wasm = readFileSync(loaderPath.replace(/\.js$/, '.wasm'));

// Inline scripts end at the first "</script", wherever it stands, and "<!--"
// changes how the rest is read; both are escaped (inside strings too, where
// "\/" and "\!" read as "/" and "!").
const scriptBody = (code) => code.replace(/<\/script/gi, '<\\/script').replace(/<!--/g, '<\\!--');
const script = (code) => `<script>\n${scriptBody(code)}\n</script>`;

const page = read(join(here, 'index.html'));
const style = `<style>\n${read(join(here, 'style.css'))}</style>`;
// Graphviz for the picture, compiled to WebAssembly (@viz-js/viz): its
// classic build defines the global Viz and carries its WebAssembly inside.
// The page does not run it: it is the text of the worker that lays the
// picture out, off the page's thread.
const viz = read(join(here, 'node_modules/@viz-js/viz/dist/viz-global.js'));
// One JSON object; "<" is escaped so that no "</script" can end it early.
const texts = JSON.stringify(JSON.parse(execFileSync('node', [textsPath], { encoding: 'utf8' })))
  .replace(/</g, '\\u003c');

const scripts = [
  `<script type="application/octet-stream" id="ZelkitWasm">${wasm.toString('base64')}</script>`,
  `<script type="application/json" id="PageTexts">${texts}</script>`,
  `<script type="text/plain" id="Graphviz">\n${scriptBody(viz)}\n</script>`,
  script(read(loaderPath)),
  script(read(join(here, 'app.js'))),
  script(read(join(here, 'compare.js'))),
].join('\n');

const marker = (name) => `<!-- zelkit:${name} -->`;
for (const name of ['style', 'scripts']) {
  if (!page.includes(marker(name))) throw new Error(`index.html lacks ${marker(name)}`);
}
writeFileSync(outputPath,
              page.replace(marker('style'), () => style).replace(marker('scripts'), () => scripts));
