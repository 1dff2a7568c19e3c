// When the game stops: an apology, a crash report beside the saved data and in the console,
// and the saved data stored. The next load plays on from it.
import { DATA_DIR, canvas, release } from './config.js';
import { say } from './messages.js';
import { storage } from './storage.js';

export let crashed = false;

function crashReport(error) {
  const fields = Module.purrloftCrashFields || { directory: DATA_DIR + '/crashes', appId: '', version: release.version };
  const seconds = Math.floor(Date.now() / 1000);
  const message = error && error.message ? error.name + ': ' + error.message : String(error);
  const report = 'error: ' + message + '\n' +
    'time: ' + seconds + '\n' +
    'version: ' + fields.version + '\n' +
    'app id: ' + fields.appId + '\n' +
    'browser: ' + navigator.userAgent + '\n' +
    'backtrace:\n' + ((error && error.stack) || '(none)') + '\n';
  const file = fields.directory + '/crash-' + seconds + '-' + Math.floor(Math.random() * 1e6) + '.txt';
  return { file, report };
}

// The game stopped: say sorry, keep a report beside the saved data and in the console, and
// make sure the saved data is stored. The next load plays on from it.
export function gameFailed(error) {
  if (crashed) return;
  crashed = true;
  // Before the game's code runs, nothing of it can have failed: the page could not load it.
  if (!window.Module || !Module.calledRun) {
    console.error(error);
    say('loadFailed', true);
    return;
  }
  const { file, report } = crashReport(error);
  console.error('crash->' + report);
  try {
    Module.FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
    Module.FS.writeFile(file, report);
    console.error('crash->report in ' + file);
  } catch (e) {
    console.error('crash->the report could not be written: ' + e);
  }
  // The page's loop (loop.js) steps no more once crashed is set.
  canvas.classList.add('stopped');
  say('crashed', true);
  window.dispatchEvent(new Event('purrloft-stopped'));
  storage.dirty = true;  // the report
  storage.leaving();
}

window.addEventListener('error', (event) => gameFailed(event.error || event.message));
window.addEventListener('unhandledrejection', (event) => gameFailed(event.reason));
