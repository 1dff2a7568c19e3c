// Chromium and the game's server for the browser tests and the benchmarks: Debian's Chromium
// (or CHROMIUM), headless, drawing WebGL in software, driven through the DevTools protocol;
// and what they do to the game: a phone's link, a catch opened.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const PHONE_AGENT =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';
export const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM to its path');
}

// A browser on its own profile folder, which a second launch may reuse.
export async function launch(profile) {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  ];
  // Chromium will not start as root with its sandbox; nobody else needs this.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    args,
    protocolTimeout: 15 * 60 * 1000,
  });
}

export function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'purrloft-profile-'));
}

// A page emulating the device, its console kept in page.lines.
export async function openPage(browser, device = PHONE) {
  const page = await browser.newPage();
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.type() + ': ' + message.text()));
  page.on('pageerror', (error) => page.lines.push('pageerror: ' + error.message));
  await page.emulate({ viewport: device, userAgent: device.isMobile ? PHONE_AGENT : await browser.userAgent() });
  return page;
}

export async function waitForGame(page, what = 'allAssetsAt', timeout = 120000) {
  await page.waitForFunction((key) => window.purrloft && window.purrloft[key], { timeout }, what);
}

// Plays a script through window.purrloft.run; the result as the page gives it. A script steps
// the frames itself and drops the touches and keys still queued, so two of the page's own frames
// go first: the game takes what the test pressed or touched before it.
export function play(page, script) {
  return page.evaluate(async (text) => {
    for (let frame = 0; frame < 2; ++frame) await new Promise((next) => requestAnimationFrame(next));
    return window.purrloft.run(text);
  }, script);
}

// The game's server on 127.0.0.1, on a free port unless given one; resolves to { url, port,
// stop() }.
export function serve(folder, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(ROOT, 'tools', 'web_server.py'), folder, '--port', String(port)],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const found = text.match(/(https?:\/\/\S+)/);
      if (found) {
        resolve({
          url: found[1],
          port: Number(new URL(found[1]).port),
          stop: () => new Promise((done) => {
            server.once('exit', done);
            server.kill();
          }),
        });
      }
    });
  });
}

// Writes what a run gave back into a folder: JSON as text, screenshots as PNG files.
export function writeFiles(files, folder) {
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, text] of Object.entries(files)) {
    const prefix = 'data:image/png;base64,';
    const data = text.startsWith(prefix) ? Buffer.from(text.slice(prefix.length), 'base64') : text;
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), data);
  }
}

// A phone on 4G (9 Mbps down, 150 ms), its CPU four times slower than this machine's.
export async function emulatePhoneLink(page) {
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 / 4,
  });
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return session;
}

// Every node of a dumped tree, the node first.
export function walk(node, found = []) {
  found.push(node);
  for (const child of node.children) walk(child, found);
  return found;
}

// A garden prepared as QA does (every guide seen, cats visiting), reloaded; then a tap on a cat
// opens its catch, which plays on for its 30 seconds with no touch. Resolves to the dump of the
// catch once it shows.
export async function openCatch(page) {
  const prepared = fs.readFileSync(path.join(ROOT, 'tests/e2e/prepared_garden.txt'), 'utf8');
  const setUp = await play(page, `wait 0.5\ntap 240 160\nwait 0.5\n${prepared}`);
  if (setUp.exit !== 0) throw new Error('the garden was not prepared: ' + setUp.error);
  await page.reload();
  await waitForGame(page);
  const home = await play(page, 'wait 0.5\ndump -');
  const dump = JSON.parse(home.files['-']);
  const cat = walk(dump.scenes[dump.scenes.length - 1]).find((n) => n.type === 'PLCatShowItem');
  if (!cat) throw new Error('no cat came to the garden');
  const [x, y, w, h] = cat.box;
  const opened = await play(page, `tap ${x + w / 2} ${y + h / 2}\nwait 1\ndump -`);
  const scenes = JSON.parse(opened.files['-'] || '{"scenes":[]}').scenes;
  if (opened.exit !== 0 || scenes[scenes.length - 1].type !== 'PLCatchScene') {
    throw new Error('the cat did not open its catch: ' + opened.error);
  }
  return JSON.parse(opened.files['-']);
}
