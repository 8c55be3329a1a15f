// Debian's chromium, headless, for the page's tests and benchmark. Never a
// browser of puppeteer's own: puppeteer-core downloads none.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.ZELKIT_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    // The tests run as root in CI, where chromium's sandbox cannot start.
    args: ['--no-sandbox', '--no-first-run', '--no-default-browser-check'],
  });
}
