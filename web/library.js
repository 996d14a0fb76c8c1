// SPDX-License-Identifier: GPL-3.0-or-later
// The calls the host makes into the page (src/host/web/page_bridge.h); page.js does the work.
mergeInto(LibraryManager.library, {
  hdemo_page_present: function(rgba, retraces) {
    hdemoPage.present(rgba, retraces);
  },
  hdemo_page_title: function(title) {
    document.title = UTF8ToString(title);
  },
  hdemo_page_progress: function(retraces, step, waiting) {
    hdemoPage.progress(retraces, step, waiting !== 0);
  },
  hdemo_page_hidden: function() {
    return document.hidden ? 1 : 0;
  },
});
