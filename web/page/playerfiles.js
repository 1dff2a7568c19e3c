// Files the game hands to the player (a photo of the garden, a copy of the progress): the
// phone's share sheet where the browser shares files, otherwise a download. And the progress
// file the player picks to load, written into the game's memory.
import { FileOutcome } from './config.js';

const TYPES = ['image/png', 'application/octet-stream'];

function download(file) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = file.name;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The download has taken the bytes by the time a minute has passed.
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

export async function offerFile(kind, name, bytes) {
  const file = new File([bytes], name, { type: TYPES[kind] || TYPES[1] });
  if (navigator.canShare && navigator.canShare({ files: [file] })) {
    try {
      await navigator.share({ files: [file], title: name });
      return FileOutcome.Shared;
    } catch (e) {
      if (e && e.name === 'AbortError') return FileOutcome.Cancelled;
      console.warn('page->the share sheet refused ' + name + ' (' + e + '); downloading it');
    }
  }
  try {
    download(file);
    return FileOutcome.Kept;
  } catch (e) {
    console.warn('page->cannot download ' + name + ' (' + e + ')');
    return FileOutcome.Failed;
  }
}

// The system's file picker, from the touch that asked for it. Every file is offered (a phone's
// picker greys out a name ending it does not know); the game checks what it is given.
export function pickFile(FS, into, picked) {
  const input = document.createElement('input');
  input.type = 'file';
  input.style.display = 'none';
  input.addEventListener('change', async () => {
    const file = input.files && input.files[0];
    input.remove();
    if (!file) return;
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      FS.mkdirTree(into.substring(0, into.lastIndexOf('/')));
      FS.writeFile(into, bytes);
      FS.utime(into, file.lastModified, file.lastModified);
      picked();
    } catch (e) {
      console.warn('page->cannot read the file picked, ' + file.name + ' (' + e + ')');
    }
  });
  input.addEventListener('cancel', () => input.remove());
  document.body.appendChild(input);
  input.click();
}
