// web_idle_cpu: the CPU that the browser's renderer and GPU processes take over 30 s while the
// home page is left alone (its first guide closed, after its first minute's visit pass), as a
// phone in headless Chromium, against the same page hidden behind another tab in the same
// browser for as long. The garden's clouds drift and its cats blink a few times a second, so
// the page is never quite still; it draws only those steps.
//
// Usage: node bench/web_idle.mjs SITE_DIR
import { play, serve, waitForGame } from '../tests/web/browser.mjs';
import { drawingProcessesCpu, figure, inFreshBrowser } from './web_common.mjs';

const [site] = process.argv.slice(2);
const MEASURED_MS = 30000;
// The garden looks for visitors once a minute; the page is measured after that first pass.
const SETTLING_MS = 62000;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function cpuShare(browser) {
  const before = drawingProcessesCpu(browser);
  await pause(MEASURED_MS);
  return (drawingProcessesCpu(browser) - before) / (MEASURED_MS / 1000);
}

const server = await serve(site);
try {
  await inFreshBrowser(async (page, browser) => {
    await page.goto(server.url + '?lang=en');
    await waitForGame(page);
    const closed = await play(page, 'wait 0.5\ntap 240 160\nwait 0.5\n');
    if (closed.exit !== 0) throw new Error('the guide did not close: ' + closed.error);
    await pause(SETTLING_MS);
    const shown = await cpuShare(browser);
    const other = await browser.newPage();
    await other.bringToFront();
    if (await page.evaluate(() => document.visibilityState) !== 'hidden') throw new Error('the page was not hidden');
    const hidden = await cpuShare(browser);
    figure('web_idle_cpu', shown * 100, '% of a core', hidden * 100);
  });
} finally {
  await server.stop();
}
