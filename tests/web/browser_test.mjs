// The browser version in Debian's Chromium, headless, as a phone (390 x 844 CSS pixels at 3
// device pixels each, touch) unless a test says otherwise. Each test starts a browser on its
// own profile; the game is served from the built folder on a free port of 127.0.0.1. The tests
// run one after the other on node:test.
//
// Usage: node [--test-name-pattern=REGEX] tests/web/browser_test.mjs SITE_DIR DESKTOP_BUILD_DIR
// Pictures and the tour's files go to $WEB_TEST_OUT when set, else to a temporary folder.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  DESKTOP, PHONE, ROOT, emulatePhoneLink, freshProfile, launch, openCatch, openPage, play, serve, waitForGame,
  writeFiles,
} from './browser.mjs';

const [site, desktop] = process.argv.slice(2);
if (!site || !desktop) {
  console.error('usage: browser_test.mjs SITE_DIR DESKTOP_BUILD_DIR');
  process.exit(2);
}
const desktopBuild = path.resolve(desktop);
const out = process.env.WEB_TEST_OUT || fs.mkdtempSync(path.join(os.tmpdir(), 'purrloft-web-'));
fs.mkdirSync(out, { recursive: true });
const PYTHON = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
const SEEDED = 'lang=en&seed=7&clock=1767225600';
// Closes the first guide of the home page, and waits the moment the garden then takes no touch.
const HOME_TAP = 'tap 240 160\nwait 0.5';
let server;

function compare(a, b) {
  return JSON.parse(execFileSync(PYTHON, [path.join(ROOT, 'tests/web/compare_pictures.py'), a, ...b]));
}

async function withBrowser(body, profile = freshProfile()) {
  const browser = await launch(profile);
  try {
    return await body(browser, profile);
  } finally {
    await browser.close();
  }
}

async function loadGame(browser, query = SEEDED, device = PHONE) {
  const page = await openPage(browser, device);
  await page.goto(server.url + '?' + query);
  await waitForGame(page);
  return page;
}

async function shownScene(page) {
  const result = await play(page, 'dump -');
  assert.ok(result.exit === 0, 'dump failed: ' + result.error);
  const dump = JSON.parse(result.files['-']);
  return { dump, scene: dump.scenes[dump.scenes.length - 1] };
}

function walk(node, found = []) {
  found.push(node);
  for (const child of node.children) walk(child, found);
  return found;
}

// Where a world design point of the dump shows on the page, in CSS pixels: through the frame,
// drawn as large as fits in the canvas, centred.
async function pagePoint(page, dump, world) {
  const scale = dump.frame.w / dump.visible.w;
  const frameX = (world[0] - dump.visible.x) * scale;
  const frameY = dump.frame.h - (world[1] - dump.visible.y) * scale;
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  });
  const cssPerPixel = Math.min(box.w / dump.frame.w, box.h / dump.frame.h);
  const left = box.x + (box.w - dump.frame.w * cssPerPixel) / 2;
  const top = box.y + (box.h - dump.frame.h * cssPerPixel) / 2;
  return [left + frameX * cssPerPixel, top + frameY * cssPerPixel];
}

// A real touch on the middle of the first node of the shown scene that `matches` (a node of the
// dump), or on a world point; the shown scene's dump, or null when no node matches.
async function touch(page, matches) {
  const { dump, scene } = await shownScene(page);
  let point = matches;
  if (typeof matches === 'function') {
    const node = walk(scene).find(matches);
    if (!node) return null;
    point = [node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2];
  }
  await page.touchscreen.tap(...await pagePoint(page, dump, point));
  return dump;
}

const isA = (type) => (node) => node.type === type;
const showing = (picture) => (node) => node.picture === picture;

// Where the frame shows across the middle row of a picture of the page, in its pixels.
async function frameSpan(page, name) {
  const shot = path.join(out, name);
  await page.screenshot({ path: shot });
  const size = await page.evaluate(() => [innerHeight, devicePixelRatio]);
  return compare(shot, ['--span', String(Math.floor(size[0] * size[1] / 2))]);
}

async function settings(page) {
  const result = await play(page, 'settings -');
  assert.ok(result.exit === 0, 'settings failed: ' + result.error);
  return JSON.parse(result.files['-']);
}

async function frameSize(page) {
  const { dump } = await shownScene(page);
  return [dump.frame.w, dump.frame.h];
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What read gives once holds is true of it, or its last answer after timeout ms: for what the
// page does in its own time (a touch, a key, the browser's answer), which a loaded machine slows.
async function eventually(read, holds, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const answer = await read();
    if (holds(answer) || Date.now() >= end) return answer;
    await pause(100);
  }
}

// The entries of the page's IndexedDB, read or changed from another page of the site, with the
// game's own page closed.
async function storedEntries(browser, change = null) {
  const other = await openPage(browser);
  await other.goto(server.url + 'manifest.webmanifest');
  const keys = await other.evaluate((changeText) => new Promise((resolve, reject) => {
    const request = indexedDB.open('purrloft2', 1);
    request.onsuccess = () => {
      const files = request.result.transaction('files', 'readwrite').objectStore('files');
      // eslint-disable-next-line no-new-func
      if (changeText) new Function('files', changeText)(files);
      const all = files.getAllKeys();
      files.transaction.oncomplete = () => {
        request.result.close();
        resolve(all.result.map((key) => JSON.stringify(key)));
      };
      files.transaction.onerror = reject;
    };
    request.onerror = reject;
  }), change);
  await other.close();
  return keys;
}

// The pixel size of a PNG's bytes.
function pngSize(png) {
  return [png.readUInt32BE(16), png.readUInt32BE(20)];
}

// The PNG's bytes of a screenshot a script gave back.
function pngOfScreenshot(dataUrl) {
  return Buffer.from(dataUrl.slice('data:image/png;base64,'.length), 'base64');
}

const toastTexts = async (page) => walk((await shownScene(page)).scene).filter((n) => n.type === 'PLToast')
  .flatMap((t) => walk(t)).map((n) => n.text).filter(Boolean);

before(async () => {
  server = await serve(site);
});

after(async () => {
  await server.stop();
  console.log(`browser tests: pictures in ${out}`);
});

test('phoneHomePage', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser);
    const [width, height] = await frameSize(page);
    assert.ok(width === 1170 && height === 2532, `frame ${width}x${height}, not 1170x2532`);
    const canvas = await page.$eval('#canvas', (c) => [c.width, c.height]);
    assert.ok(canvas[0] === 1170 && canvas[1] === 2532, `the canvas holds ${canvas} pixels`);
    const { scene } = await shownScene(page);
    assert.ok(scene.type === 'PLHomePageScene', 'the page shows ' + scene.type);
    await page.screenshot({ path: path.join(out, 'phone-home.png') });
  });
});

// In English: the desktop's tour plays both languages, and the words take the same code here.
test('tourPassesTheDesktopChecks', async () => {
  const tour = fs.readFileSync(path.join(ROOT, 'tests/e2e/tour.script'), 'utf8');
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    const result = await play(page, tour);
    assert.ok(result.exit === 0, 'the tour stopped: ' + result.error);
    const folder = path.join(out, 'tour');
    fs.rmSync(folder, { recursive: true, force: true });
    writeFiles(result.files, folder);
    execFileSync(PYTHON, [path.join(ROOT, 'tests/e2e/tour_checks.py'), folder, 'en',
      path.join(ROOT, 'tests/e2e/tour.script')], { stdio: 'inherit' });
  });
});

test('homeLooksAsOnTheDesktop', async () => {
  const script = `wait 0.5\n${HOME_TAP}\nwait 0.5\nscreenshot home.png\n`;
  const desktopFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'purrloft-desktop-'));
  fs.writeFileSync(path.join(desktopFolder, 'script.txt'), script);
  execFileSync(path.join(desktopBuild, 'purrloft2'), ['--headless', '--data-dir', path.join(desktopFolder, 'data'),
    '--lang', 'en', '--seed', '7', '--clock', '1767225600', '--script', 'script.txt'],
  { cwd: desktopFolder, env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    const result = await play(page, script);
    assert.ok(result.exit === 0, result.error);
    writeFiles(result.files, path.join(out, 'browser-home'));
  });
  const difference = compare(path.join(out, 'browser-home/home.png'), [path.join(desktopFolder, 'home.png')]);
  fs.rmSync(desktopFolder, { recursive: true, force: true });
  // Both draw the same triangles; WebGL filters and blends a little differently.
  assert.ok(difference.mean <= 3 && difference.far <= 0.03,
    'the home page differs from the desktop\'s: ' + JSON.stringify(difference));
});

test('realTouchesCloseTheGuideAndOpenTheCatch', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser);
    let { dump, scene } = await shownScene(page);
    assert.ok(walk(scene).some((n) => n.type === 'PLHomeGuideView'), 'no first guide on the home page');
    await page.touchscreen.tap(...await pagePoint(page, dump, [240, 160]));
    const hasGuide = (shown) => walk(shown.scene).some((n) => n.type === 'PLHomeGuideView');
    ({ dump, scene } = await eventually(() => shownScene(page), (shown) => !hasGuide(shown)));
    assert.ok(!hasGuide({ scene }), 'the touch did not close the guide');
    const cat = walk(scene).find((n) => n.type === 'PLCatShowItem');
    assert.ok(cat, 'no cat came to the garden');
    const [x, y, w, h] = cat.box;
    await pause(600);  // the garden takes no touch for a moment after its guide closes
    await page.touchscreen.tap(...await pagePoint(page, dump, [x + w / 2, y + h / 2]));
    ({ scene } = await eventually(() => shownScene(page), (shown) => shown.scene.type === 'PLCatchScene'));
    assert.ok(scene.type === 'PLCatchScene', 'touching the cat opened ' + scene.type);
  });
});

// A storm of real touches on the middle of the screen, one every 0.12 s, from before a catch
// ends to two seconds past its panel: the panel closes, nothing opens in the 0.45 s after,
// and the coins change by the catch's reward alone, though a cat stands under the finger.
test('aStormOfTouchesThroughTheCatchsEndOpensNothingElse', async () => {
  const prepared = fs.readFileSync(path.join(ROOT, 'tests/e2e/prepared_garden.txt'), 'utf8') +
    'set L1C9_IsHere bool true\nset L1C9_StartTime data 009a5569\nset L1C9_StayTime int 100000\n' +
    'set isCatchedTag9 bool false\nset posid6 string 9\n';
  // Pudding's catch and its first 28 seconds of hits, played as a script.
  const firstHits = 'tap 221 117\nwait 1\n' + 'tap 240 160\nwait 0.1\n'.repeat(40) + 'wait 22.3\n';
  await withBrowser(async (browser) => {
    let page = await loadGame(browser, SEEDED + '&frame=540x960');
    assert.ok((await play(page, `wait 0.5\n${HOME_TAP}\n${prepared}`)).exit === 0, 'the garden was not prepared');
    await page.reload();
    await waitForGame(page);
    const coins = async () => (await settings(page)).UserCoinHadCount.value;
    const before = await coins();
    assert.ok((await play(page, firstHits)).exit === 0, 'the catch did not play');
    const middle = await pagePoint(page, (await shownScene(page)).dump, [240, 160]);
    const seen = [];
    let closed = null;
    const start = Date.now();
    while ((closed === null || Date.now() < closed.at + 2000) && Date.now() < start + 20000) {
      const tapped = Date.now();
      await page.touchscreen.tap(...middle);
      const stack = (await shownScene(page)).dump.scenes.map((scene) => scene.type).join(' ');
      seen.push({ at: Date.now(), stack });
      if (closed === null && stack === 'PLHomePageScene') closed = { at: Date.now(), coins: await coins() };
      await pause(Math.max(0, 120 - (Date.now() - tapped)));
    }
    assert.ok(closed, 'the storm never closed the panel: ' + seen.map((s) => s.stack).join(', '));
    const soon = seen.filter((s) => s.at >= closed.at && s.at <= closed.at + 450);
    assert.ok(soon.length >= 3 && soon.every((s) => s.stack === 'PLHomePageScene'),
      'within 0.45 s of the panel closing: ' + soon.map((s) => s.stack).join(', '));
    assert.ok(closed.coins > before, 'the catch paid nothing');
    assert.ok(await coins() === closed.coins, 'the coins changed after the catch\'s reward');
  });
});

test('progressSurvivesReloadAndRestart', async () => {
  // Into the kitchen and one milk bought, then at once a reload.
  const buy = `wait 0.5\n${HOME_TAP}\ntap 292.5 20\nwait 0.5\ntap 240 160\nwait 0.5\ntap 240 200\n`;
  await withBrowser(async (browser, profile) => {
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    const before = await settings(page);
    assert.ok((await play(page, buy)).exit === 0, 'the purchase did not play');
    const bought = await settings(page);
    assert.ok(JSON.stringify(bought) !== JSON.stringify(before), 'buying changed no setting');
    await page.reload();
    await waitForGame(page);
    assert.ok(JSON.stringify(await settings(page)) === JSON.stringify(bought), 'the reload lost the purchase');
    await browser.close();
    await withBrowser(async (again) => {
      const later = await loadGame(again, SEEDED + '&frame=540x960');
      assert.ok(JSON.stringify(await settings(later)) === JSON.stringify(bought), 'the restart lost the purchase');
    }, profile);
  });
});

test('offlineReloadStillPlays', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser);
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active.state;
    });
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.includes('purrloft2-' + window.purrloft.version);
    }, { timeout: 60000, polling: 250 });
    await server.stop();
    try {
      await page.reload();
      await waitForGame(page);
      const { scene } = await shownScene(page);
      assert.ok(scene.type === 'PLHomePageScene', 'offline the page shows ' + scene.type);
    } finally {
      server = await serve(site);
    }
  });
});

const NEW_VERSION_NOTICE = 'A new version is ready';

// How often the game's notice of a new version shows over `ms`: the times it came into view,
// and the most shown at once.
async function noticesOver(page, ms) {
  let shown = 0;
  let most = 0;
  let showing = false;
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const { scene } = await shownScene(page);
    const count = walk(scene).filter((n) => n.type === 'PLToast').flatMap((t) => walk(t))
      .filter((n) => (n.text || '').startsWith(NEW_VERSION_NOTICE)).length;
    if (count > 0 && !showing) shown++;
    showing = count > 0;
    most = Math.max(most, count);
    await pause(150);
  }
  return { shown, most };
}

test('aNewVersionTakesOverWhole', async () => {
  const next = fs.mkdtempSync(path.join(os.tmpdir(), 'purrloft-next-'));
  execFileSync(PYTHON, [path.join(ROOT, 'tools/web_release.py'), '--game', path.join(desktopBuild, 'purrloft2'),
    '--assets', path.join(desktopBuild, 'assets'), '--code', path.join(site, 'code'), '--out', next,
    '--label', 'the next one'], { stdio: 'ignore' });
  const port = server.port;
  await withBrowser(async (browser) => {
    const page = await loadGame(browser);
    const first = await page.evaluate(() => window.purrloft.version);
    assert.ok((await play(page, 'set UserCoinHadCount int 777\n')).exit === 0, 'the set did not play');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.stop();
    server = await serve(next, port);
    try {
      // The old version plays on while the new one arrives beside it.
      await page.reload();
      await waitForGame(page);
      assert.ok(await page.evaluate(() => window.purrloft.version) === first, 'the new version came in mid-visit');
      await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
        { timeout: 60000, polling: 250 });
      // Fetched and checked, it is announced once, and the old version plays on.
      const notices = await noticesOver(page, 6000);
      assert.ok(notices.shown === 1 && notices.most === 1, 'the new version was announced ' + JSON.stringify(notices));
      assert.ok(await page.evaluate(() => window.purrloft.version) === first, 'the new version came in mid-game');
      // The next visit starts with it, all of it, and says nothing more.
      await page.reload();
      await waitForGame(page);
      const again = await noticesOver(page, 2000);
      assert.ok(again.shown === 0, 'the new version was announced again when it started');
      const now = await page.evaluate(() => ({
        version: window.purrloft.version,
        files: performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)),
      }));
      assert.ok(now.version !== first, 'the next visit still showed the old version');
      const nextFiles = fs.readdirSync(next);
      const strays = now.files.filter((name) => !nextFiles.includes(name));
      assert.ok(strays.length === 0, 'the new version came with files of another: ' + strays);
      const kept = await settings(page);
      assert.ok(kept.UserCoinHadCount && kept.UserCoinHadCount.value === 777, 'the update lost the progress');
      // Once no page of the old version is open, only the new one is kept.
      await page.close();
      const later = await loadGame(browser);
      await later.waitForFunction(async (version) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === 'purrloft2-' + version;
      }, { timeout: 30000, polling: 250 }, now.version);
    } finally {
      await server.stop();
      server = await serve(site, port);
    }
  });
  fs.rmSync(next, { recursive: true, force: true });
});

test('landscapeShowsBarsNotAStretch', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED, DESKTOP);
    const [width, height] = await frameSize(page);
    assert.ok(width === 405 && height === 720, `landscape frame ${width}x${height}`);
    const shown = await frameSpan(page, 'landscape.png');
    assert.ok(shown.span && Math.abs(shown.span[1] - shown.span[0] - 405) <= 2 &&
      Math.abs(shown.span[0] - (1280 - 405) / 2) <= 2, 'the frame is not shown centred, unstretched: ' +
      JSON.stringify(shown));
  });
});

const SIDEWAYS = { ...PHONE, width: 844, height: 390, isLandscape: true };

// The canvas's size in pixels, and the frame's as the game draws it now (its screenshot).
async function drawnSizes(page) {
  const canvas = await page.$eval('#canvas', (c) => [c.width, c.height]);
  const result = await play(page, 'screenshot drawn.png');
  assert.ok(result.exit === 0, result.error);
  return { canvas, drawn: pngSize(pngOfScreenshot(result.files['drawn.png'])) };
}

// Turning the phone keeps the frame (the scenes are laid out for it) and draws it again at the
// screen's own pixels: upright it fills the screen, sideways it stands at its full height
// between bars in the garden's colours, never stretched nor scaled from another size, and
// without a reload.
test('turningThePhoneDrawsTheFrameSharpAtEachShape', async () => {
  const turns = [
    { name: 'upright', device: PHONE },
    { name: 'sideways', device: SIDEWAYS },
    { name: 'upright again', device: PHONE },
  ];
  await withBrowser(async (browser) => {
    const page = await loadGame(browser);
    await page.evaluate(() => { window.notReloaded = true; });
    for (const turn of turns) {
      await page.setViewport(turn.device);
      const viewport = [turn.device.width * 3, turn.device.height * 3];
      const { canvas, drawn } = await eventually(() => drawnSizes(page),
        (sizes) => sizes.canvas[0] === viewport[0] && sizes.canvas[1] === viewport[1] && sizes.drawn[1] === viewport[1]);
      assert.deepEqual(canvas, viewport, `${turn.name}: the canvas is not the screen's pixels`);
      const fullHeightWidth = Math.round(viewport[1] * 1170 / 2532);
      assert.ok(drawn[1] === viewport[1] && Math.abs(drawn[0] - Math.min(viewport[0], fullHeightWidth)) <= 1,
        `${turn.name}: the frame is drawn at ${drawn}, not at the screen's pixels`);
      assert.deepEqual(await frameSize(page), [1170, 2532], `${turn.name}: turning the phone changed the frame`);
      if (turn.device === SIDEWAYS) {
        const shown = await frameSpan(page, 'phone-turned.png');
        assert.ok(shown.span && Math.abs(shown.span[1] - shown.span[0] - drawn[0]) <= 2 &&
          Math.abs(shown.span[0] - (viewport[0] - drawn[0]) / 2) <= 2,
        'the turned frame is not shown centred, unstretched: ' + JSON.stringify(shown));
        const bar = compare(path.join(out, 'phone-turned.png'), ['--at', '20', String(viewport[1] - 20)]).at;
        assert.ok(bar[1] > 150 && bar[1] > bar[0] && bar[1] > bar[2], 'the bar beside the frame is not the lawn: ' + bar);
      }
    }
    assert.ok(await page.evaluate(() => window.notReloaded === true), 'turning the phone reloaded the page');
  });
});

// Where every button and cat of the scene shown lies on the page, in CSS pixels.
async function touchableBoxes(page) {
  const { dump, scene } = await shownScene(page);
  const touchable = walk(scene).filter((n) => n.visible && /Button$|^MenuItem|^PLCatShowItem$/.test(n.type));
  const boxes = [];
  for (const node of touchable) {
    const [x, y, w, h] = node.box;
    const [left, bottom] = await pagePoint(page, dump, [x, y]);
    const [right, top] = await pagePoint(page, dump, [x + w, y + h]);
    boxes.push({ type: node.type, left, top, right, bottom });
  }
  return boxes;
}

// Installed on a phone the game reaches under the notch, the status bar and the home
// indicator: every button and cat stays clear of them, on the home page and on a screen with
// its close button in a corner, upright and sideways.
test('safeAreaInsetsKeepEveryButtonClear', async () => {
  const phones = [
    { name: 'upright', device: PHONE, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
    { name: 'sideways', device: SIDEWAYS, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
  ];
  for (const phone of phones) {
    await withBrowser(async (browser) => {
      const page = await openPage(browser, phone.device);
      const devtools = await page.createCDPSession();
      await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: phone.insets });
      await page.goto(server.url + '?' + SEEDED);
      await waitForGame(page);
      assert.ok((await play(page, `wait 0.5\n${HOME_TAP}\n`)).exit === 0, 'the guide did not close');
      const clear = { left: phone.insets.left, top: phone.insets.top,
        right: phone.device.width - phone.insets.right, bottom: phone.device.height - phone.insets.bottom };
      const screens = [['home page', null, 'PLHomePageScene'], ['cat book', isA('PLHomeBookButton'), 'PLBookScene']];
      for (const [screen, button, type] of screens) {
        if (button) {
          await pause(600);
          await touch(page, button);
        }
        const { scene } = await eventually(() => shownScene(page), (shown) => shown.scene.type === type);
        assert.ok(scene.type === type, `${phone.name}: ${screen} did not open`);
        const boxes = await touchableBoxes(page);
        assert.ok(boxes.length >= (screen === 'home page' ? 5 : 1), `${phone.name} ${screen}: no buttons found`);
        const under = boxes.filter((b) => b.left < clear.left - 0.5 || b.top < clear.top - 0.5 ||
          b.right > clear.right + 0.5 || b.bottom > clear.bottom + 0.5);
        assert.deepEqual(under, [], `${phone.name} ${screen}: under the insets`);
        await page.screenshot({ path: path.join(out, `insets-${phone.name}-${screen.replace(' ', '-')}.png`) });
      }
      // The insets show the garden: its sky above, its lawn below.
      const picture = path.join(out, `insets-${phone.name}-home-page.png`);
      const below = compare(picture, ['--at', String(phone.device.width * 3 / 2), String(phone.device.height * 3 - 5)]).at;
      assert.ok(below[1] > 150 && below[1] > below[0] && below[1] > below[2], `${phone.name}: the lawn is not below: ${below}`);
      if (phone.insets.top) {
        const above = compare(picture, ['--at', String(phone.device.width * 3 / 2), '5']).at;
        assert.ok(above[2] > 200 && above[2] > above[0], `${phone.name}: the sky is not above: ${above}`);
      }
    });
  }
});

// Android's back gesture and a browser's back button do what the game's back does: each
// screen, opened with real touches, closes, the page staying on the game; two screens deep,
// two backs; the settings over the garden close too; on the home page a back leaves the game.
test('theBrowsersBackClosesEachScreenAndLeavesFromHome', async () => {
  const screens = [
    // The book's first guide closed, its first page, large.
    { name: 'book page', touches: [isA('PLHomeBookButton'), [240, 160], showing('catbook/catbookSceneA.jpg')],
      shown: ['PLBookScene', 'PLBookPreview'] },
    { name: 'cat book', touches: [isA('PLHomeBookButton')], shown: ['PLBookScene'] },
    { name: 'gifts', touches: [isA('PLGiftButton')], shown: ['PLGiftScene'] },
    { name: 'kitchen', touches: [isA('PLFoodButton')], shown: ['PLCookingScene'] },
    { name: 'story house', touches: [showing('homepage/homepage_house.png')], shown: ['PLStoryHouseScene'] },
    { name: 'catch', touches: [isA('PLCatShowItem')], shown: ['PLCatchScene'] },
  ];
  const collected = Array.from({ length: 9 }, (_, i) => `set catIsCollectTag${i + 1} bool true`).join('\n');
  await withBrowser(async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url + 'manifest.webmanifest');
    await page.goto(server.url + '?' + SEEDED);
    await waitForGame(page);
    assert.ok((await play(page, `${collected}\nwait 0.5\n${HOME_TAP}\n`)).exit === 0, 'the garden was not prepared');
    await page.evaluate(() => { window.notReloaded = true; });
    const game = page.url();
    const stack = async () => (await shownScene(page)).dump.scenes.map((scene) => scene.type).slice(1);
    // The settings, a panel over the garden rather than a screen, close as a screen does.
    await pause(600);
    assert.ok(await touch(page, isA('PLSettingsButton')), 'no settings button to touch');
    const settingsShown = async () => walk((await shownScene(page)).scene).some((n) => n.type === 'PLSettingsPanel');
    assert.ok(await eventually(settingsShown, Boolean), 'the settings did not open');
    await page.goBack();
    assert.ok(!(await eventually(settingsShown, (shown) => !shown)), 'back left the settings open');
    assert.ok(page.url() === game, 'back from the settings went to ' + page.url());
    for (const screen of screens) {
      for (const target of screen.touches) {
        await pause(600);  // a screen takes no touch for a moment after the one above it closed
        assert.ok(await touch(page, target), `${screen.name}: nothing to touch`);
      }
      const opened = await eventually(stack, (shown) => shown.length === screen.shown.length);
      assert.deepEqual(opened, screen.shown, `${screen.name}: the touches opened ${opened}`);
      for (let closing = screen.shown.length; closing > 0; closing--) {
        await page.goBack();
        const left = await eventually(stack, (shown) => shown.length === closing - 1);
        assert.deepEqual(left, screen.shown.slice(0, closing - 1), `${screen.name}: back left ${left} open`);
        assert.ok(page.url() === game, `${screen.name}: back went to ${page.url()}`);
      }
    }
    assert.ok(await page.evaluate(() => window.notReloaded === true), 'a back reloaded the game');
    await pause(600);
    await page.goBack();
    assert.ok(page.url().endsWith('manifest.webmanifest'), 'back on the home page stayed at ' + page.url());
  });
});

test('theDesktopKeysWorkInADesktopBrowser', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED, DESKTOP);
    await page.focus('#canvas');
    await page.keyboard.press('m');
    const muted = await eventually(async () => (await settings(page))['pl_soundMuted'],
      (stored) => stored && stored.value === true);
    assert.ok(muted && muted.value === true, 'M did not turn the sound off: ' + JSON.stringify(muted));
    const { scene: told } = await shownScene(page);
    const said = walk(told).filter((n) => n.type === 'PLToast').flatMap((t) => walk(t)).map((n) => n.text);
    assert.ok(said.includes('Sound off'), 'after M the game says ' + said);
    // The book and its first guide, closed by a tap as in the tour, once the toast that says
    // the sound is off, which lies over the home page's first guide, has gone by itself.
    const book = `wait 2.1\n${HOME_TAP}\ntap 310 299\nwait 0.5\ntap 240 160\nwait 0.5\n`;
    assert.ok((await play(page, book)).exit === 0, 'the book did not open');
    assert.ok((await shownScene(page)).scene.type === 'PLBookScene', 'the book button opened no book');
    await page.keyboard.press('Escape');
    const { scene } = await eventually(() => shownScene(page), (shown) => shown.scene.type === 'PLHomePageScene');
    assert.ok(scene.type === 'PLHomePageScene', 'Escape left ' + scene.type + ' open');
  });
});

// A phone with a keyboard (or a desktop's touch screen): the keys work after the player
// touched the game, without anything else taking the focus first.
test('theKeysWorkAfterATouch', async () => {
  const keys = [
    { key: 'm', before: '', done: async (page) => (await settings(page)).pl_soundMuted?.value === true,
      says: 'M did not turn the sound off' },
    { key: 'Escape', before: 'book', done: async (page) => (await shownScene(page)).scene.type === 'PLHomePageScene',
      says: 'Escape did not close the book' },
  ];
  for (const { key, before, done, says } of keys) {
    await withBrowser(async (browser) => {
      const page = await loadGame(browser);
      await touch(page, [240, 160]);  // the guide
      if (before === 'book') {
        await pause(600);
        await touch(page, isA('PLHomeBookButton'));
        const { scene } = await eventually(() => shownScene(page), (shown) => shown.scene.type === 'PLBookScene');
        assert.ok(scene.type === 'PLBookScene', 'the touch opened ' + scene.type);
      }
      await page.keyboard.press(key);
      assert.ok(await eventually(() => done(page), (yes) => yes), says + ' after a touch');
    });
  }
});

// Browsers start sound only from the player's own doing, iOS only in a touch's end or a click;
// a stand-in AudioContext starts only when resume() is called inside one of those. The catch's
// tune must be heard from the catch's first second: the touch or the click that opens it has
// already started the sound.
test('soundStartsInTheTouchOrClickThatOpensTheCatch', async () => {
  const ways = [
    { name: 'a touch', starts: 'touchend', press: (page, at) => page.touchscreen.tap(...at) },
    { name: 'a click', starts: 'click', press: (page, at) => page.mouse.click(...at) },
  ];
  for (const way of ways) {
    await withBrowser(async (browser) => {
      const page = await openPage(browser);
      await page.evaluateOnNewDocument(() => {
        const Real = window.AudioContext;
        window.soundResumes = [];
        window.AudioContext = class extends Real {
          constructor(...options) {
            super(...options);
            this.unlocked = false;
            super.suspend();
          }
          resume() {
            const during = window.event ? window.event.type : null;
            window.soundResumes.push(during);
            if (!this.unlocked && !['touchend', 'click', 'keydown'].includes(during)) return Promise.resolve();
            this.unlocked = true;
            return super.resume();
          }
        };
        delete window.webkitAudioContext;
      });
      await page.goto(server.url + '?' + SEEDED);
      await waitForGame(page);
      // The guide closed by the script, so that the catch's opening is the first touch.
      assert.ok((await play(page, `wait 0.5\n${HOME_TAP}\nwait 0.2\n`)).exit === 0, 'the guide did not close');
      const { dump, scene } = await shownScene(page);
      const cat = walk(scene).find((n) => n.type === 'PLCatShowItem');
      await way.press(page, await pagePoint(page, dump, [cat.box[0] + cat.box[2] / 2, cat.box[1] + cat.box[3] / 2]));
      const catchShown = await eventually(() => shownScene(page), (shown) => shown.scene.type === 'PLCatchScene');
      assert.ok(catchShown.scene.type === 'PLCatchScene', `${way.name} opened ${catchShown.scene.type}`);
      const sound = await eventually(() => page.evaluate(() => ({
        state: Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state,
        playing: !!(Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode),
        resumes: window.soundResumes,
      })), (heard) => heard.state === 'running' && heard.playing, 1000);
      assert.ok(sound.state === 'running' && sound.playing,
        `${way.name}: within the catch's first second the sound is ${JSON.stringify(sound)}`);
      assert.ok(sound.resumes.includes(way.starts), `${way.name}: no resume() inside ${way.starts}: ${sound.resumes}`);
      const events = JSON.parse((await play(page, 'events -')).files['-']);
      assert.ok(events.some((e) => e.kind === 'music' && e.action === 'play'), 'the catch played no tune');
    });
  }
});

// The width and height a PNG says it has.
// What installing the game takes, in each language: the manifest the page names (one app, by
// its id, whatever the language), its name, screenshots and categories, the page's language,
// and iOS's status bar and launch images.
test('theInstallMetadataFollowsTheLanguage', async () => {
  const languages = [
    { lang: 'en', html: 'en', manifest: 'manifest.webmanifest', shortName: 'Purrloft2', iosTitle: 'Purrloft2' },
    { lang: 'zh', html: 'zh-Hans', manifest: 'manifest-zh.webmanifest', shortName: '猫咪花园', iosTitle: '猫咪花园' },
  ];
  await withBrowser(async (browser) => {
    for (const language of languages) {
      const page = await loadGame(browser, `lang=${language.lang}&seed=7&clock=1767225600`);
      const head = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        manifest: document.querySelector('link[rel="manifest"]').getAttribute('href'),
        statusBar: document.querySelector('meta[name="apple-mobile-web-app-status-bar-style"]').content,
        iosTitle: document.querySelector('meta[name="apple-mobile-web-app-title"]').content,
        launch: [...document.querySelectorAll('link[rel="apple-touch-startup-image"]')]
          .map((link) => ({ media: link.media, href: link.getAttribute('href') })),
      }));
      assert.equal(head.lang, language.html, '<html lang>');
      assert.equal(head.manifest, language.manifest, 'the manifest named');
      assert.equal(head.statusBar, 'black-translucent', 'iOS status bar');
      assert.equal(head.iosTitle, language.iosTitle, 'the name iOS shows');
      const manifest = JSON.parse(fs.readFileSync(path.join(site, head.manifest), 'utf8'));
      assert.equal(manifest.id, './', 'the app id');
      assert.ok(manifest.lang.startsWith(language.lang), 'manifest lang ' + manifest.lang);
      assert.equal(manifest.short_name, language.shortName, 'short name');
      assert.ok(manifest.name.includes('Purrloft2'), 'name ' + manifest.name);
      assert.ok(manifest.categories.includes('games'), 'categories ' + manifest.categories);
      assert.ok(manifest.screenshots.length >= 2, 'no screenshots');
      for (const shot of manifest.screenshots) {
        assert.equal(shot.form_factor, 'narrow', shot.src);
        const [width, height] = pngSize(fs.readFileSync(path.join(site, shot.src)));
        assert.equal(`${width}x${height}`, shot.sizes, shot.src);
        assert.ok(height > width && height / width <= 2.3, shot.src + ' is not a phone screenshot');
      }
      if (language.lang === 'en') assert.ok(manifest.translations['zh-Hans'].short_name === '猫咪花园', 'no translation');
      // A launch image for the iPhones of recent years, each of the size its media query names.
      for (const size of ['390px) and (device-height: 844px', '430px) and (device-height: 932px', '375px) and (device-height: 667px']) {
        assert.ok(head.launch.some((link) => link.media.includes(size)), 'no launch image for ' + size);
      }
      for (const { media, href } of head.launch) {
        const [, cssWidth, cssHeight, ratio] = media.match(/device-width: (\d+)px.*device-height: (\d+)px.*ratio: (\d+)/);
        assert.deepEqual(pngSize(fs.readFileSync(path.join(site, href))), [cssWidth * ratio, cssHeight * ratio], href);
      }
      await page.close();  // one tab at a time plays
    }
  });
});

// iOS gives a page's WebAssembly no memory that may grow past 256 MB (and refuses to start
// one that asks for more).
test('theWebAssemblyMemoryHasACeilingPhonesAccept', () => {
  const release = JSON.parse(fs.readFileSync(path.join(site, 'release.json'), 'utf8')).release;
  const wasm = fs.readFileSync(path.join(site, release.wasm.file));
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = wasm[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (!(byte & 0x80)) return value;
    }
  };
  let limits = null;
  while (at < wasm.length && !limits) {
    const id = wasm[at++];
    const size = leb();
    const end = at + size;
    if (id === 5) {
      leb();  // one memory
      const flags = leb();
      limits = { initial: leb(), maximum: flags & 1 ? leb() : null };
    }
    at = end;
  }
  assert.ok(limits, 'the code defines no memory');
  assert.ok(limits.maximum !== null, 'the memory may grow without bound');
  assert.ok(limits.maximum * 65536 <= 256 * 1024 * 1024, `the memory may grow to ${limits.maximum * 64} KB`);
});

// Pairs the game's font kerns (its kerning is in its GPOS table alone), and every text of both
// text tables: each shown by the game as the kitchen's toast when the coins do not suffice.
const KERNED = ['AV', 'VA', 'Ti', 'To', 'Ta', 'Te', 'Yo', 'Ya', 'We', 'Wa', 'LT', 'AT', 'PA', 'Vo', 'Ty',
  'AVATAR', 'WAVE', 'Toy Yoga', 'We Try', 'LYT'];
const XML_ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function tableTexts(file) {
  const xml = fs.readFileSync(path.join(ROOT, 'assets/static', file), 'utf8');
  return [...xml.matchAll(/<string>([\s\S]*?)<\/string>/g)]
    .map((found) => found[1].replace(/&(\w+);/g, (entity, name) => XML_ENTITIES[name] || entity));
}

function tableSaying(original, text) {
  const escaped = text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  return original.replace(/(<key>coinNotEngouthText<\/key>\s*<string>)[\s\S]*?(<\/string>)/, `$1${escaped}$2`);
}

// Into the kitchen with no coins; after the texts, the coins for a Coco Banana, baked.
const KITCHEN = `set UserCoinHadCount int 0\nwait 0.5\n${HOME_TAP}\ntap 292.5 20\nwait 0.5\ntap 240 160\nwait 0.5\n`;
const TOAST_AFTER_TAP = 'tap 240 200\n';
const COCO_BANANA = 'wait 2.5\nset UserCoinHadCount int 1000\n' + 'tap 240 200\n'.repeat(3) + 'tap 240 158\n'.repeat(2) +
  'tap 240 116\ntap 270 36.75\nwait 0.8\n';

// The box of each label in a dump, by its text.
function labelBoxes(dump) {
  const boxes = new Map();
  for (const scene of dump.scenes) {
    for (const node of walk(scene)) if (node.type === 'Label' && node.text) boxes.set(node.text, node.box);
  }
  return boxes;
}

// The desktop game playing the same, its script fed line by line, the text table rewritten
// between the lines: each text's toast box, then the boxes of the cooking result.
async function desktopLabels(texts) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'purrloft-labels-'));
  const tree = path.join(folder, 'assets');
  fs.cpSync(path.join(desktopBuild, 'assets'), tree, { recursive: true });
  const original = fs.readFileSync(path.join(tree, 'string_en.xml'), 'utf8');
  const game = spawn(path.join(desktopBuild, 'purrloft2'), ['--headless', '--data-dir', path.join(folder, 'data'),
    '--lang', 'en', '--seed', '7', '--clock', '1767225600', '--frame', '540x960', '--assets', tree, '--script', '-'],
  { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: ['pipe', 'ignore', 'ignore'] });
  let dumps = 0;
  const dumped = async (lines) => {
    const file = path.join(folder, `dump-${dumps++}.json`);
    game.stdin.write(`${lines}dump ${file}\n`);
    const dump = await eventually(() => {
      try {
        return JSON.parse(fs.readFileSync(file, 'utf8'));
      } catch (e) {
        return null;
      }
    }, (written) => written !== null, 30000);
    assert.ok(dump, `the desktop game wrote no ${file}: it stopped, or failed a line`);
    return dump;
  };
  try {
    const toasts = new Map();
    await dumped(KITCHEN);
    for (const text of texts) {
      fs.writeFileSync(path.join(tree, 'string_en.xml'), tableSaying(original, text));
      toasts.set(text, labelBoxes(await dumped(TOAST_AFTER_TAP)).get(text));
    }
    fs.writeFileSync(path.join(tree, 'string_en.xml'), original);
    return { toasts, cooked: labelBoxes(await dumped(COCO_BANANA)) };
  } finally {
    game.stdin.end();
    await new Promise((done) => game.once('exit', done));
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function browserLabels(page, texts) {
  const original = await page.evaluate(() => Module.FS.readFile('/assets/string_en.xml', { encoding: 'utf8' }));
  const dumpAfter = async (lines) => {
    const result = await play(page, `${lines}dump -\n`);
    assert.ok(result.exit === 0, result.error);
    return JSON.parse(result.files['-']);
  };
  await dumpAfter(KITCHEN);
  const toasts = new Map();
  for (const text of texts) {
    await page.evaluate((xml) => Module.FS.writeFile('/assets/string_en.xml', xml), tableSaying(original, text));
    toasts.set(text, labelBoxes(await dumpAfter(TOAST_AFTER_TAP)).get(text));
  }
  await page.evaluate((xml) => Module.FS.writeFile('/assets/string_en.xml', xml), original);
  return { toasts, cooked: labelBoxes(await dumpAfter(COCO_BANANA)) };
}

function differences(browser, desktop) {
  const far = (a, b) => !a || !b || Math.abs(a[2] - b[2]) > 1e-3 || Math.abs(a[3] - b[3]) > 1e-3;
  return [...desktop.entries()].filter(([text, box]) => far(browser.get(text), box))
    .map(([text, box]) => `"${text}": ${JSON.stringify(browser.get(text))} here, ${JSON.stringify(box)} on the desktop`);
}

// Text is shaped as on the desktop: each label's box the same size, to the pixel.
test('labelsMeasureAsOnTheDesktop', async () => {
  const texts = [...new Set([...KERNED, ...tableTexts('string_en.xml'), ...tableTexts('string_ch.xml')])];
  const desktop = await desktopLabels(texts);
  const unshown = texts.filter((text) => !desktop.toasts.get(text));
  assert.deepEqual(unshown, [], 'the desktop showed no toast of these');
  assert.ok([...desktop.cooked.keys()].some((text) => text.includes('Coco Banana')), 'the desktop cooked no Coco Banana');
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    const shown = await browserLabels(page, texts);
    assert.deepEqual(differences(shown.toasts, desktop.toasts), [], 'toasts measure otherwise');
    assert.deepEqual(differences(shown.cooked, desktop.cooked), [], 'the cooking result measures otherwise');
  });
});

test('malformedQueryOptionsAreIgnored', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, 'seed=seven&frame=0x10&volume=11&lang=en');
    for (const option of ['seed=seven', 'frame=0x10', 'volume=11']) {
      assert.ok(page.lines.some((line) => line.includes(`option ${option} ignored`)), `no console line for ${option}`);
    }
    const [width] = await frameSize(page);
    assert.ok(width === 1170, 'a malformed frame changed the frame');
  });
});

test('aSecondTabWaitsForTheFirst', async () => {
  await withBrowser(async (browser) => {
    const first = await loadGame(browser);
    const second = await openPage(browser);
    await second.goto(server.url + '?' + SEEDED);
    await second.waitForSelector('#message:not([hidden])', { timeout: 20000 });
    const said = await second.$eval('#message', (box) => box.textContent);
    assert.ok(said.includes('already open'), 'the second tab says: ' + said);
    await pause(1500);
    assert.ok(await second.evaluate(() => !window.purrloft.firstFrameAt), 'the second tab started the game');
    await first.close();
    await waitForGame(second);
    assert.ok(await second.$eval('#message', (box) => box.hidden), 'the message stayed once the first tab closed');
  });
});

test('aFaultApologisesReportsAndTheNextLoadPlaysOn', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser);
    assert.ok((await play(page, 'set UserCoinHadCount int 4321\n')).exit === 0, 'the set did not play');
    const flushes = await page.evaluate(() => window.purrloft.storage.flushes);
    await page.evaluate(() => setTimeout(() => Module._pl_fault()));
    await page.waitForSelector('#message:not([hidden])', { timeout: 20000 });
    const said = await page.$eval('#message', (box) => box.textContent);
    assert.ok(said.includes('Sorry'), 'after the fault the page says: ' + said);
    assert.ok(page.lines.some((line) => line.includes('crash->error: RuntimeError')), 'no crash report in the console');
    await page.waitForFunction((n) => window.purrloft.storage.flushes > n && !window.purrloft.storage.copying,
      {}, flushes);
    await page.reload();
    await waitForGame(page);
    const kept = await settings(page);
    assert.ok(kept.UserCoinHadCount && kept.UserCoinHadCount.value === 4321, 'the progress before the fault is lost');
    const reports = await page.evaluate(() => Module.FS.readdir('/data/crashes').filter((n) => n.startsWith('crash-')));
    assert.ok(reports.length === 1, 'crash reports kept: ' + reports);
    const report = await page.evaluate((name) => Module.FS.readFile('/data/crashes/' + name, { encoding: 'utf8' }), reports[0]);
    for (const field of ['error: RuntimeError', 'time: ', 'version: ', 'app id: ', 'backtrace:']) {
      assert.ok(report.includes(field), `the report has no "${field}": ${report}`);
    }
  });
});

test('refusedStorageStillPlaysAndSaysSo', async () => {
  await withBrowser(async (browser) => {
    const page = await openPage(browser);
    await page.evaluateOnNewDocument(() => {
      indexedDB.open = () => { throw new DOMException('refused', 'SecurityError'); };
    });
    await page.goto(server.url + '?' + SEEDED);
    await waitForGame(page);
    const { scene } = await shownScene(page);
    const toasts = walk(scene).filter((n) => n.type === 'PLToast').flatMap((t) => walk(t)).map((n) => n.text);
    assert.ok(toasts.includes('Progress cannot be saved now.'), 'the game says ' + toasts);
    assert.ok(scene.type === 'PLHomePageScene', 'without storage the page shows ' + scene.type);
    await page.close();

    // Storage that fills up while the game plays.
    const full = await openPage(browser);
    await full.goto(server.url + '?' + SEEDED + '&frame=540x960');
    await waitForGame(full);
    await full.evaluate(() => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    assert.ok((await play(full, 'set UserCoinHadCount int 5\n')).exit === 0, 'the set did not play');
    const notice = (nodes) => nodes.some((n) => n.text === 'Progress cannot be saved now.');
    const later = await eventually(async () =>
      walk((await shownScene(full)).scene).filter((n) => n.type === 'PLToast').flatMap((t) => walk(t)), notice);
    assert.ok(notice(later), 'a full storage went unsaid');
  });
});

test('aBrowserWithoutWebAssemblyIsToldSo', async () => {
  await withBrowser(async (browser) => {
    const page = await openPage(browser);
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(server.url + '?' + SEEDED);
    await page.waitForSelector('#message:not([hidden])', { timeout: 20000 });
    const said = await page.$eval('#message', (box) => box.textContent);
    assert.ok(said.includes('cannot run Purrloft2'), 'without WebAssembly the page says: ' + said);
  });
});

test('aDamagedStoredCopyIsMovedAside', async () => {
  await withBrowser(async (browser) => {
    const first = await loadGame(browser);
    await first.waitForFunction(() => !window.purrloft.storage.dirty && !window.purrloft.storage.copying);
    await first.close();
    // From another page of the site, the stored settings.db is made nonsense.
    const other = await openPage(browser);
    await other.goto(server.url + 'manifest.webmanifest');
    await other.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('purrloft2', 1);
      request.onsuccess = () => {
        const files = request.result.transaction('files', 'readwrite').objectStore('files');
        files.put(new TextEncoder().encode('not a database '.repeat(300)), '/settings.db');
        files.delete('/settings.db-wal');
        files.transaction.oncomplete = resolve;
        files.transaction.onerror = reject;
      };
      request.onerror = reject;
    }));
    await other.close();
    const page = await loadGame(browser);
    const { scene } = await shownScene(page);
    assert.ok(scene.type === 'PLHomePageScene', 'after the damage the page shows ' + scene.type);
    const aside = await page.evaluate(() => Module.FS.readdir('/data').filter((n) => n.includes('.corrupt-')));
    assert.ok(aside.length === 1, 'moved aside: ' + aside);
    assert.ok(page.lines.some((line) => line.includes('starting with empty progress')), 'no log line of the move');
  });
});

test('theBellSaysWhatBecameOfTheInvitation', async () => {
  const bell = `wait 0.5\n${HOME_TAP}\ntap 170 299\n`;
  const toastAfter = async (page) => {
    assert.ok((await play(page, bell)).exit === 0, 'the bell did not play');
    // The browser answers after the script, and the loop then draws the toast.
    return eventually(() => toastTexts(page), (texts) => texts.length > 0);
  };
  await withBrowser(async (browser) => {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    await page.evaluate(() => { delete Navigator.prototype.share; });
    const copied = await toastAfter(page);
    assert.ok(copied.includes('Invitation copied. Paste it to a friend!'), 'after copying the toast says ' + copied);
    const clipboard = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(clipboard.startsWith('Come and collect cats with me in Purrloft2!'), 'the clipboard holds ' + clipboard);

    await page.close();  // one tab at a time plays
    const sheet = await openPage(browser);
    await sheet.evaluateOnNewDocument(() => {
      navigator.share = async (data) => { window.sharedText = data.text; };
    });
    await sheet.goto(server.url + '?' + SEEDED + '&frame=540x960');
    await waitForGame(sheet);
    const shared = await toastAfter(sheet);
    assert.ok(shared.includes('Invitation shared. Thank you!'), 'after the share sheet the toast says ' + shared);
  });
});

// A first visit as a phone on 4G with its CPU slowed 4x. The page's script is held back until
// the first paint has been pictured: the splash is in the page itself. Then the rest of the
// version is asked for beside the code, and a tap on the first guide as soon as the game shows,
// before the rest is in, is answered with a toast and kept: it closes the guide once the rest
// has come.
test('aFirstVisitOnAPhonesLink', async () => {
  await withBrowser(async (browser) => {
    const page = await openPage(browser);
    await page.goto(server.url + 'manifest.webmanifest');
    await emulatePhoneLink(page);
    await page.setRequestInterception(true);
    let releaseScript;
    const scriptHeld = new Promise((resolve) => { releaseScript = resolve; });
    page.on('request', (request) => {
      if (/\/page\.[0-9a-f]+\.js$/.test(request.url())) scriptHeld.then(() => request.continue());
      else request.continue();
    });
    const loaded = page.goto(server.url + '?lang=en', { waitUntil: 'domcontentloaded', timeout: 120000 });
    await page.waitForSelector('#splash img', { timeout: 60000 });
    await page.waitForFunction(() => document.querySelector('#splash img').complete);
    const splashShot = path.join(out, 'first-paint.png');
    await page.screenshot({ path: splashShot });
    const splash = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      return { splash: box('splash').height, cat: document.querySelector('#splash img').naturalWidth,
        track: box('splash-track').height, name: document.querySelector('#splash h1').textContent };
    });
    releaseScript();
    await loaded;
    assert.ok(splash.splash >= 844 && splash.cat > 0 && splash.track >= 10 && splash.name === 'Purrloft2',
      'the first paint shows no splash: ' + JSON.stringify(splash));
    const sky = compare(splashShot, ['--at', '585', '40']).at;
    assert.ok(sky[2] > 200 && sky[0] < 215, 'the first paint is not the splash\'s sky: ' + sky);

    await waitForGame(page, 'firstFrameAt');
    await page.touchscreen.tap(195, 422);
    const early = await page.evaluate(() => ({
      toast: !document.getElementById('toast').hidden && document.getElementById('toast').textContent,
      allIn: window.purrloft.allAssetsAt !== null,
    }));
    await waitForGame(page);
    const timing = await page.evaluate(() => {
      const find = (key) => performance.getEntriesByType('resource')
        .find((e) => e.name.endsWith(window.purrloftRelease[key].file));
      return { restAsked: find('rest').startTime, codeIn: find('wasm').responseEnd, firstFrame: window.purrloft.firstFrameAt };
    });
    assert.ok(timing.restAsked < timing.codeIn, 'the rest was asked for only after the code came: ' + JSON.stringify(timing));
    if (!early.allIn) assert.ok(early.toast === 'Loading…', 'an early touch got no toast: ' + early.toast);
    const { scene } = await shownScene(page);
    assert.ok(!walk(scene).some((n) => n.type === 'PLHomeGuideView'), 'the early tap did not close the guide');
  });
});

// Phones take a page's WebGL context away when the game is put away; when it comes back the
// game draws the same picture again, and what it holds is as it was.
test('aLostWebGlContextIsRestored', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    const before = await play(page, `${HOME_TAP}\nscreenshot before.png\nsettings -`);
    assert.ok(before.exit === 0, before.error);
    await page.evaluate(() => new Promise((resolve) => {
      const canvas = document.getElementById('canvas');
      const lose = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      canvas.addEventListener('webglcontextlost', () => setTimeout(() => lose.restoreContext(), 300), { once: true });
      canvas.addEventListener('webglcontextrestored', () => setTimeout(resolve, 300), { once: true });
      lose.loseContext();
    }));
    const afterwards = await play(page, 'screenshot after.png\nsettings -');
    assert.ok(afterwards.exit === 0, afterwards.error);
    const folder = path.join(out, 'lost-context');
    writeFiles({ ...before.files, ...afterwards.files }, folder);
    assert.ok(page.lines.some((line) => line.includes('textures')), 'the game did not say it made its textures again');
    assert.ok(afterwards.files['-'] === before.files['-'], 'the lost context changed what the game holds');
    const difference = compare(path.join(folder, 'after.png'), [path.join(folder, 'before.png')]);
    // The clouds drift a few pixels meanwhile; a texture not made again would leave a hole.
    assert.ok(difference.mean <= 1.5 && difference.far <= 0.01, 'the picture after the lost context differs: ' +
      JSON.stringify(difference));
  });
});

// The catch moves every frame: on an unthrottled run its frames come at the display's beat,
// none over twice the usual time in 10 s, and the page's loop asks for every one of them. The
// frame is a small one, which a software GL fills well within a beat; the browser's own frames
// still falter now and then on a machine busy with other work, so a stretch that faltered is
// measured again, up to five times.
test('theCatchsFramesKeepTheDisplaysBeat', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED + '&frame=270x480');
    await openCatch(page);
    const tenSeconds = () => page.evaluate(() => new Promise((resolve) => {
      const steps = [];
      const step = Module._pl_step;
      Module._pl_step = () => {
        const at = performance.now();
        const wait = step();
        steps.push({ at, wait });
        return wait;
      };
      setTimeout(() => {
        Module._pl_step = step;
        resolve(steps);
      }, 10000);
    }));
    let pacing;
    for (let attempt = 0; attempt < 5 && !(pacing && pacing.slow.length === 0); attempt++) {
      const steps = await tenSeconds();
      const intervals = steps.slice(1).map((s, i) => s.at - steps[i].at);
      const median = [...intervals].sort((a, b) => a - b)[Math.floor(intervals.length / 2)];
      pacing = { frames: steps.length, median, slow: intervals.filter((ms) => ms > 2 * median),
        slept: steps.filter((s) => s.wait > 0.025).length };
      assert.ok(pacing.frames > 100 && pacing.slept === 0, 'the loop did not ask for every frame: ' +
        JSON.stringify(pacing));
    }
    assert.ok(pacing.slow.length === 0, `${pacing.frames} frames, median ${pacing.median.toFixed(1)} ms, over ` +
      `twice that: ${pacing.slow.map((ms) => ms.toFixed(1))}`);
  });
});

// A script the size of a long session's worth of lines is played; one cut by a NUL fails at
// that line and plays nothing after it; one larger than the page plays is refused with the
// reason; and the page plays on.
test('aScriptOfAnySizeIsAnswered', async () => {
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    const long = '# ' + 'x'.repeat(1400000) + '\nset UserCoinHadCount int 1234\nsettings -\n';
    const played = await play(page, long);
    assert.ok(played.exit === 0, 'the long script failed: ' + played.error);
    assert.ok(JSON.parse(played.files['-']).UserCoinHadCount.value === 1234, 'the long script did not run whole');

    const cut = await play(page, 'set UserCoinHadCount int 77\ntap 240\0 160\nset UserCoinHadCount int 88\n');
    assert.ok(cut.exit === 1 && cut.error.startsWith('line 2: a NUL character at column 8'), 'a NUL gave ' + JSON.stringify(cut));
    assert.ok((await settings(page)).UserCoinHadCount.value === 77, 'the line after the NUL ran');

    const huge = await page.evaluate(() => window.purrloft.run('#'.repeat(65 * 1024 * 1024)));
    assert.ok(huge.exit === 1 && huge.error.includes('longer than the 64 MB a page plays'), 'a huge script gave ' + huge.error);
    assert.ok((await shownScene(page)).scene.type === 'PLHomePageScene', 'the page stopped playing');
  });
});

// A script plays a slice of frames at each of the page's animation frames, so that what its
// first line stored reaches IndexedDB while it plays on: the browser killed then loses none
// of it. The store is left to take what the launch wrote first, so that any copy taken after
// is one taken since the script's first line (the garden goes on writing while the script
// waits); the script's frames are undrawn and quick, so it waits the longest a script may,
// which lasts well beyond that copy.
test('aBrowserKilledWhileAScriptPlaysKeepsWhatItStored', async () => {
  const profile = freshProfile();
  const browser = await launch(profile);
  try {
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    await page.waitForFunction(() => {
      const { storage } = window.purrloft;
      return !storage.dirty && !storage.copying && storage.timer === null;
    }, { timeout: 20000, polling: 50 });
    const flushes = await page.evaluate(() => window.purrloft.storage.flushes);
    await page.evaluate(() => { window.purrloft.run('set UserCoinHadCount int 4321\nwait 864000\n'); });
    await page.waitForFunction((before) => {
      const { storage } = window.purrloft;
      return window.purrloft.scriptPlaying && storage.flushes > before;
    }, { timeout: 20000, polling: 50 }, flushes);
  } finally {
    browser.process().kill('SIGKILL');
  }
  await pause(500);
  await withBrowser(async (again) => {
    const page = await loadGame(again, SEEDED + '&frame=540x960');
    const kept = (await settings(page)).UserCoinHadCount;
    assert.ok(kept && kept.value === 4321, 'the kill lost the script\'s first write: ' + JSON.stringify(kept));
  }, profile);
});

// Entries in the store that are no files of the game (a folder's name, a file under a file, a
// key that is no name at all, a value that is no file's bytes) leave the progress loading; they
// are logged, and no later copy erases them.
test('garbageInTheStoreIsKeptAsideAndTheProgressLoads', async () => {
  await withBrowser(async (browser) => {
    const first = await loadGame(browser, SEEDED + '&frame=540x960');
    assert.ok((await play(first, 'set UserCoinHadCount int 4321\n')).exit === 0, 'the set did not play');
    await first.waitForFunction(() => !window.purrloft.storage.dirty && !window.purrloft.storage.copying);
    await first.close();
    const garbage = ['"/"', '"/."', '"/settings.db/x"', '42', '"/notes"'];
    await storedEntries(browser, `
      const bytes = new Uint8Array([1, 2, 3]);
      files.put(bytes, '/'); files.put(bytes, '/.'); files.put(bytes, '/settings.db/x');
      files.put(bytes, 42); files.put('not bytes', '/notes');`);
    for (const [coins, next] of [[4321, 5000], [5000, 5001]]) {
      const page = await loadGame(browser, SEEDED + '&frame=540x960');
      const kept = (await settings(page)).UserCoinHadCount;
      assert.ok(kept && kept.value === coins, 'the progress did not load: ' + JSON.stringify(kept));
      const logged = page.lines.filter((line) => line.includes('page->the stored entry'));
      assert.ok(logged.length === garbage.length, 'logged: ' + logged.join('; '));
      assert.ok((await play(page, `set UserCoinHadCount int ${next}\n`)).exit === 0, 'the set did not play');
      await page.waitForFunction(() => !window.purrloft.storage.dirty && !window.purrloft.storage.copying);
      await page.close();
      const keys = await storedEntries(browser);
      const erased = garbage.filter((key) => !keys.includes(key));
      assert.ok(erased.length === 0, 'a copy erased ' + erased + ': ' + keys);
    }
  });
});

// The frame asked for is the frame drawn, at a density that makes no whole number of points of
// it: its screenshots have just its pixels.
test('aFrameAskedForIsTheFrameDrawn', async () => {
  await withBrowser(async (browser) => {
    for (const [width, height] of [[2, 2], [200, 200], [333, 577]]) {
      const page = await loadGame(browser, `${SEEDED}&frame=${width}x${height}`);
      const result = await play(page, 'dump -\nscreenshot shot.png\n');
      assert.ok(result.exit === 0, result.error);
      const { frame } = JSON.parse(result.files['-']);
      assert.ok(frame.w === width && frame.h === height, `asked for ${width}x${height}, the frame is ${frame.w}x${frame.h}`);
      const [shotWidth, shotHeight] = pngSize(pngOfScreenshot(result.files['shot.png']));
      assert.ok(shotWidth === width && shotHeight === height, `the screenshot is ${shotWidth}x${shotHeight}`);
      await page.close();  // one tab at a time plays
    }
  });
});

// The site's quota lowered, a copy of the saved data that does not fit is refused: the last
// one stays, the new one goes to localStorage and the next load takes it, the game says once
// in the player's language that progress is not saved, and once room is made the page stores
// it again and says that too.
test('aFullQuotaKeepsTheLastProgressAndSaysSoOnce', async () => {
  const profile = freshProfile();
  await withBrowser(async (browser) => {
    const page = await openPage(browser);
    const client = await page.target().createCDPSession();
    await client.send('Storage.overrideQuotaForOrigin', { origin: server.url.replace(/\/$/, ''), quotaSize: 400000 });
    await page.goto(server.url + '?lang=zh&seed=7&clock=1767225600&frame=540x960');
    await waitForGame(page);
    assert.ok((await play(page, 'set UserCoinHadCount int 4321\n')).exit === 0, 'the set did not play');
    await page.waitForFunction(() => !window.purrloft.storage.dirty && !window.purrloft.storage.copying);

    // A file of the data folder too large for what is left of the quota, as a long log becomes.
    await page.evaluate(() => {
      const noise = new Uint8Array(600000);
      for (let i = 0; i < noise.length; i += 65536) crypto.getRandomValues(noise.subarray(i, i + 65536));
      Module.FS.writeFile('/data/crashes/large.txt', noise);
    });
    assert.ok((await play(page, 'set UserCoinHadCount int 5555\n')).exit === 0, 'the set did not play');
    const notSaved = '现在无法保存进度！';
    const told = await eventually(() => toastTexts(page), (texts) => texts.includes(notSaved));
    assert.ok(told.filter((text) => text === notSaved).length === 1, 'the notice, once: ' + told);
    assert.ok(page.lines.some((line) => line.includes('it is kept in localStorage')), 'nothing kept in localStorage');

    await page.reload();
    await waitForGame(page);
    assert.ok((await settings(page)).UserCoinHadCount.value === 5555, 'the next load lost the last progress');

    await page.evaluate(() => Module.FS.unlink('/data/crashes/large.txt'));
    const savedAgain = await eventually(() => toastTexts(page), (texts) => texts.includes('进度又能保存了。'), 40000);
    assert.ok(savedAgain.includes('进度又能保存了。'), 'no word that progress is saved again: ' + savedAgain);
    assert.ok(await page.evaluate(() => localStorage.getItem('purrloft2-unsaved') === null), 'the copy in localStorage stayed');
  }, profile);
  await withBrowser(async (browser) => {
    const page = await loadGame(browser, SEEDED + '&frame=540x960');
    assert.ok((await settings(page)).UserCoinHadCount.value === 5555, 'IndexedDB did not get the progress back');
  }, profile);
});

// Every row of a progress file, as the game's table holds them, but the device's own choices
// and the name of what a load replaced, which stay with the device.
function progressRows(file) {
  const read = 'import sqlite3, sys, json\n' +
    'rows = sqlite3.connect(sys.argv[1]).execute("SELECT key, type, hex(value) FROM settings ORDER BY key")\n' +
    'print(json.dumps([r for r in rows if r[0] not in ("pl_soundMuted", "pl_language", "pl_loadReplaced")]))';
  return JSON.parse(execFileSync(PYTHON, ['-c', read, file]));
}

// The desktop game on a data folder of its own: `args` before the folder's, a script on stdin.
function desktopGame(args, script = '') {
  return execFileSync(path.join(desktopBuild, 'purrloft2'), args, { input: script, encoding: 'utf8' });
}

// A real touch on the first node shown that is so, once there is one.
async function touchWhenShown(page, what, is) {
  const { dump, scene } = await eventually(() => shownScene(page), (shown) => walk(shown.scene).some(is));
  const node = walk(scene).find(is);
  assert.ok(node, 'no ' + what + ' is shown');
  const [x, y, w, h] = node.box;
  await page.touchscreen.tap(...await pagePoint(page, dump, [x + w / 2, y + h / 2]));
}

const named = (name) => (n) => n.name === name;
// The settings, unless they are open.
async function openSettings(page) {
  if (walk((await shownScene(page)).scene).some(isA('PLSettingsPanel'))) return;
  await touchWhenShown(page, 'settings button', isA('PLSettingsButton'));
}

// The game's page with a share sheet that takes files and keeps the last one for the test.
async function pageWithAShareSheet(browser) {
  const page = await openPage(browser);
  await page.evaluateOnNewDocument(() => {
    navigator.canShare = () => true;
    navigator.share = async (data) => {
      const bytes = new Uint8Array(await data.files[0].arrayBuffer());
      window.sharedFile = { name: data.files[0].name, bytes: Array.from(bytes) };
    };
  });
  await page.goto(server.url + '?' + SEEDED + '&frame=540x960');
  await waitForGame(page);
  assert.ok((await play(page, `wait 0.5\n${HOME_TAP}`)).exit === 0, 'the first guide did not close');
  return page;
}

// The settings' copy of the progress, shared and written to a file of the test's; its path.
async function shareProgress(page, prefix) {
  await page.evaluate(() => { window.sharedFile = null; });
  await openSettings(page);
  await touchWhenShown(page, 'save', named('save'));
  const shared = await eventually(() => page.evaluate(() => window.sharedFile), Boolean);
  assert.ok(shared && /^Purrloft2-progress-\d{4}-\d\d-\d\d\.purrloft2$/.test(shared.name),
    'shared ' + (shared && shared.name));
  const file = path.join(out, prefix + shared.name);
  fs.writeFileSync(file, Buffer.from(shared.bytes));
  await play(page, 'wait 0.6');  // the settings' toast and the garden's moment after them
  return file;
}

// The file picked from a real touch on Load, and loaded; the coins it holds then shown.
async function loadProgress(page, file, coins) {
  await openSettings(page);
  const chooser = page.waitForFileChooser({ timeout: 10000 });
  await touchWhenShown(page, 'load', named('load'));
  await (await chooser).accept([file]);
  await touchWhenShown(page, 'confirm', named('confirm'));
  const shown = async () => ((await settings(page)).UserCoinHadCount || {}).value;
  assert.equal(await eventually(shown, (value) => value === coins), coins, file + ' was not loaded');
  await play(page, 'wait 0.6');
}

// The settings' copy of the progress goes to the phone's share sheet; a file picked with the
// picker, from a real touch on Load, shows what it holds and, chosen, is the progress played,
// kept over a reload, with the progress it replaced stored beside it for Undo load. Progress
// moves row for row between the browser and the desktop both ways, and to another profile.
test('progressMovesThroughTheSettingsShareSheetAndPicker', async () => {
  let carried;
  await withBrowser(async (browser) => {
    const page = await pageWithAShareSheet(browser);
    assert.ok((await play(page, 'set UserCoinHadCount int 545')).exit === 0);
    carried = await shareProgress(page, '');
    assert.ok((await play(page, 'set UserCoinHadCount int 3')).exit === 0);
    await loadProgress(page, carried, 545);
    assert.ok((await settings(page)).pl_loadReplaced, 'the replaced progress is not named for Undo load');
    assert.ok((await toastTexts(page)).includes('Progress loaded.'));
    await page.reload();
    await waitForGame(page);
    assert.equal((await settings(page)).UserCoinHadCount.value, 545, 'the reload lost the loaded progress');

    // The browser's copy, imported by the desktop game.
    const fromBrowser = fs.mkdtempSync(path.join(out, 'desktop-'));
    desktopGame(['--data-dir', fromBrowser, '--import', carried]);
    assert.deepEqual(progressRows(path.join(fromBrowser, 'settings.db')), progressRows(carried));

    // The desktop's export, loaded in the browser and shared back from it.
    const desktopData = fs.mkdtempSync(path.join(out, 'desktop-'));
    desktopGame(['--headless', '--data-dir', desktopData, '--lang', 'en', '--seed', '7', '--clock', '1767225600',
      '--script', '-'], 'set UserCoinHadCount int 999\nset catIsCollectTag4 bool true\n');
    const exported = path.join(desktopData, '..', path.basename(desktopData) + '.purrloft2');
    desktopGame(['--data-dir', desktopData, '--export', exported]);
    await play(page, 'wait 0.6');
    await loadProgress(page, exported, 999);
    assert.deepEqual(progressRows(await shareProgress(page, 'back-')), progressRows(exported));

    await page.close();
    const stored = await storedEntries(browser);
    assert.ok(stored.some((key) => key.includes('settings.db.replaced-')),
      'the replaced progress is not stored: ' + stored);
  });
  // The first browser's copy, in another browser's profile.
  await withBrowser(async (browser) => {
    const page = await pageWithAShareSheet(browser);
    await loadProgress(page, carried, 545);
    assert.deepEqual(progressRows(await shareProgress(page, 'other-')), progressRows(carried));
  });
});
