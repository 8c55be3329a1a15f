// Makes docs/web.png: zelkit.html in headless chromium after the claims in
// docs/web_claims.txt have been pasted and run; and docs/web_checks.png, its
// チェック tab then, the verdict first.
//
//   node docs/make_web_screenshot.mjs     # after scripts/build-web
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser, root } from '../web/tests/browser.mjs';

const browser = await launchBrowser();
const page = await browser.newPage();
await page.setViewport({ width: 760, height: 640 });
await page.goto(pathToFileURL(join(root, 'build/web/zelkit.html')).href);
await page.waitForSelector('html[data-ready="true"]');
await page.focus('#Memo1');
await page.keyboard.sendCharacter(readFileSync(join(root, 'docs/web_claims.txt'), 'utf8'));
await page.keyboard.down('Control');
await page.keyboard.press('Enter');
await page.keyboard.up('Control');
await page.waitForFunction(() => Number(document.documentElement.dataset.checked ?? 0) > 0);
await page.screenshot({ path: join(root, 'docs/web.png') });
await page.click('#ChecksTab');
await page.screenshot({ path: join(root, 'docs/web_checks.png') });
await browser.close();
